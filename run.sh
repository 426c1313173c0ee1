#!/usr/bin/env bash
# Sets everything up, builds in Release and runs the program's main job:
# the sweep, which writes tav.bin and its animation sweep.gif in the current
# directory.
#   ./run.sh        the command-line sweep
#   ./run.sh gui    the window (./run.sh gui --lang en: in English)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh" run
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build"
if [ "${1:-}" = "gui" ]; then
  exec "$here/build/tavrim" "${@:2}"
fi
exec "$here/build/tavrim-cli" sweep --gif sweep.gif "$@"
