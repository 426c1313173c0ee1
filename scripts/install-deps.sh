#!/usr/bin/env bash
# Installs the Debian packages the project needs.
#   install-deps.sh run     to build and run the programs (what ./run.sh needs)
#   install-deps.sh test    to test them as well: GoogleTest, Google Benchmark, the
#                           window's checks under Xvfb, the sanitizer build, the Python
#                           reader and the JSON Schema check, the Debian package
#   install-deps.sh         both
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

RUN_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libpng-dev libgif-dev libcairo2-dev libfontconfig-dev
  libcli11-dev nlohmann-json3-dev
  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n fonts-dejavu-core
  libmpfr-dev libgmp-dev libflint-arb-dev
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev libwebp-dev
)
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick python3-xlib locales
  librsvg2-bin poppler-utils
  clang libclang-rt-14-dev
  python3 python3-numpy python3-jsonschema python3-mpmath
  dpkg-dev file
  ffmpeg webp
)

wanted=()
for part in "${@:-run test}"; do
  for word in $part; do
    case "$word" in
      run) wanted+=("${RUN_PACKAGES[@]}") ;;
      test) wanted+=("${TEST_PACKAGES[@]}") ;;
      *) echo "install-deps: unknown part '$word' (run or test)" >&2; exit 2 ;;
    esac
  done
done

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}" >&2
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
