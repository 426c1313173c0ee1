#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and runs the installed
# programs; then builds the Debian package and runs the programs it holds.
#   scripts/install-test.sh [BUILD_DIR]     (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "install-test: $*" >&2; exit 1; }

version="$(sed -n 's/^#define TAVRIM_VERSION "\(.*\)"$/\1/p' "$build/generated/tavrim_version.h")"
[ -n "$version" ] || fail "no version in $build/generated/tavrim_version.h"

# Runs the programs of an installed tree under root $1 (prefix $2).
check_tree() {
  local bin="$1$2/bin" share="$1$2/share"
  [ "$("$bin/tavrim-cli" --version)" = "tavrim-cli $version" ] || fail "$bin/tavrim-cli --version"
  (cd "$tmp" && "$bin/tavrim-cli" star --degrees 30 >"$tmp/star.txt") || fail "installed star failed"
  grep -q '^b3=0.318574, b11=0.318574, b10=-0.116899, y2=0.832965, y31=-0.872831$' "$tmp/star.txt" ||
    fail "installed star printed: $(cat "$tmp/star.txt")"
  for f in man/man1/tavrim-cli.1 bash-completion/completions/tavrim-cli doc/tavrim/README.md \
           doc/tavrim/docs/geometry.md doc/tavrim/docs/file-format.md doc/tavrim/docs/export.md \
           doc/tavrim/docs/export-v1.schema.json tavrim/python/tavrim_sweep.py; do
    [ -f "$share/$f" ] || fail "not installed: $share/$f"
  done
  # The completion loads and offers the commands.
  bash --norc -c "source '$share/bash-completion/completions/tavrim-cli' && COMP_WORDS=(tavrim-cli c) &&
      COMP_CWORD=1 && _tavrim_cli && echo \"\${COMPREPLY[*]}\"" | grep -qx 'check certify colours' ||
    fail "installed completion does not offer check and certify"
  MANWIDTH=80 man -l "$share/man/man1/tavrim-cli.1" 2>/dev/null | grep -q -- '--digits' ||
    fail "installed tavrim-cli.1 does not read as a manual page"
  if [ -x "$bin/tavrim" ]; then
    [ "$("$bin/tavrim" --version)" = "tavrim $version" ] || fail "$bin/tavrim --version"
    for f in man/man1/tavrim.1 applications/tavrim.desktop icons/hicolor/scalable/apps/tavrim.svg; do
      [ -f "$share/$f" ] || fail "not installed: $share/$f"
    done
  fi
}

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
check_tree "" "$tmp/prefix"
echo "install-test: cmake --install into a temporary prefix: programs run, files in place"

(cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/deb" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb="$(ls "$tmp"/deb/tavrim_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
case "$depends" in *libc6*) ;; *) fail "package Depends lacks the shared libraries: $depends" ;; esac
# The Description: the summary, then the lines of the long text, each
# indented by one space; none starts with the ";" of a CMake list.
description="$(dpkg-deb -f "$deb" Description)"
if grep -q '^ *;' <<<"$description"; then fail "package Description has lines starting with ';': $description"; fi
[ "$(sed -n 2p <<<"$description")" = " Computes and draws the Star: nine interlocking triangles in a unit circle whose four free" ] ||
  fail "package Description: $description"
dpkg-deb -x "$deb" "$tmp/root"
check_tree "$tmp/root" /usr
echo "install-test: $(basename "$deb") (Depends: $depends): programs run"
