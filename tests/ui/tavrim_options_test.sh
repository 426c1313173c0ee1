#!/usr/bin/env bash
# tavrim --help, --version and --bogus with no display to open.
set -uo pipefail
tavrim="$1"
fail() { echo "tavrim_options: $*" >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

out="$(timeout 60 "$tavrim" --help 2>&1)"; status=$?
[ "$status" -eq 0 ] || fail "--help: status $status: $out"
grep -q -- "--explore" <<<"$out" || fail "--help does not name --explore: $out"

out="$(timeout 60 "$tavrim" --version 2>&1)"; status=$?
[ "$status" -eq 0 ] && grep -qE '^tavrim [0-9]' <<<"$out" || fail "--version: status $status: $out"

for args in "--bogus" "--explore --bogus" "--lang en --nonsense=1"; do
  # shellcheck disable=SC2086
  err="$(timeout 60 "$tavrim" $args 2>&1 >/dev/null)"; status=$?
  [ "$status" -eq 2 ] || fail "$args: status $status, not 2: $err"
  [ "$(wc -l <<<"$err")" -eq 1 ] || fail "$args: not one line: $err"
done
echo "tavrim_options: --help and --version without a display; unknown options refused with status 2"
