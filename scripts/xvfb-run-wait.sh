#!/usr/bin/env bash
# Runs a command under a virtual X server of its own, on a display number the
# server picks itself (so parallel runs never collide), and only once that
# display answers: a server that is still starting on a loaded machine would
# otherwise fail the command's first window. The server ends with the command.
#   scripts/xvfb-run-wait.sh [WIDTHxHEIGHTxDEPTH] -- COMMAND [ARGS...]
set -euo pipefail
screen="1024x768x24"
if [ "${1:-}" != "--" ]; then screen="$1"; shift; fi
[ "${1:-}" = "--" ] || { echo "usage: xvfb-run-wait.sh [WxHxD] -- COMMAND [ARGS...]" >&2; exit 2; }
shift

fifo_dir="$(mktemp -d)"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$fifo_dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The server writes the display number it took to the descriptor -displayfd names.
# -noreset: an X server resets when its last client leaves, and a window that
# connects during that reset (just after the check below has left) fails.
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo_dir/display" 2>"$fifo_dir/log" &
server_pid=$!
number=""
if ! read -r -t 60 number <"$fifo_dir/display" || [ -z "$number" ]; then
  echo "xvfb-run-wait: the X server did not start:" >&2
  cat "$fifo_dir/log" >&2
  exit 1
fi
export DISPLAY=":$number"
unset XAUTHORITY

# Up to 60 s for the display to answer a client.
for _ in $(seq 600); do
  if xdpyinfo >/dev/null 2>&1; then break; fi
  kill -0 "$server_pid" 2>/dev/null || { echo "xvfb-run-wait: the X server ended" >&2; cat "$fifo_dir/log" >&2; exit 1; }
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "xvfb-run-wait: display $DISPLAY does not answer" >&2; exit 1; }

status=0
"$@" || status=$?
exit "$status"
