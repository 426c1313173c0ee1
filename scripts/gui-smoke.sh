#!/usr/bin/env bash
# Starts the window under a virtual X server in Russian, answers the start
# box, replays a small sweep file with the read button, takes a screenshot of
# the window and checks that the image shows the Star in red and blue; then
# checks that the start box is English under --lang en and that a language
# the window does not speak is refused.
#   scripts/gui-smoke.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"

if [ -z "${TAVRIM_SMOKE_INNER:-}" ]; then
  export TAVRIM_SMOKE_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build"
fi

work="$(mktemp -d)"
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "gui-smoke: $*" >&2; exit 1; }

# A sweep file of the first 40 records: planar, 1 degree, then 1.5 to 20 degrees.
"$build/tavrim-cli" sweep --stop-after 82 --file "$work/full.bin" >/dev/null 2>&1
head -c $((40 * 1300)) "$work/full.bin" >"$work/tav.bin"
rm "$work/full.bin"

# Waits up to 20 s for a window with exactly this title; prints its id.
find_window() {
  local id
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)"
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.2
  done
  return 1
}

# Answers the start box with this caption: presses Return in it until it has gone.
close_start_box() {
  find_window "$1" >/dev/null || fail "the start box '$1' did not appear"
  local box
  for _ in $(seq 25); do
    box="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)"
    [ -n "$box" ] || break
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key Return 2>/dev/null || true
    sleep 0.4
  done
  if xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then fail "the start box '$1' did not close"; fi
}

status=0
"$build/tavrim" --lang de >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "--lang de: exit status $status, not 2"

(cd "$work" && exec "$build/tavrim" --lang en) &
app_pid=$!
form="$(find_window Tavrim)" || fail "the window did not appear"
xdotool windowfocus --sync "$form" 2>/dev/null || true
close_start_box Confirm
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

(cd "$work" && exec "$build/tavrim" --lang ru) &
app_pid=$!

form="$(find_window Tavrim)" || fail "the window did not appear"
# Without a window manager nothing activates the window; give it the focus.
xdotool windowfocus --sync "$form" 2>/dev/null || true
close_start_box "Подтверждение"

# Click the read button (OpenBtn at 7,1, 26 x 22 on the panel).
eval "$(xdotool getwindowgeometry --shell "$form")"
xdotool mousemove --sync $((X + 7 + 13)) $((Y + 1 + 11)) click 1

# 40 frames at 25 a second take 1.6 s; give it ample time.
sleep 4
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
shot="${TAVRIM_SMOKE_SHOT:-$work/window.png}"
import -window "$form" "$shot"

# The image lies at (384, 32); the Star fills its top-left 400 x 400 pixels.
histogram="$(convert "$shot" -crop 400x400+384+32 +repage -format %c histogram:info:-)"
red="$(grep -ciE '#FF0000' <<<"$histogram" || true)"
blue="$(grep -ciE '#0000FF' <<<"$histogram" || true)"
[ "$red" -gt 0 ] || fail "no red in the image area ($shot)"
[ "$blue" -gt 0 ] || fail "no blue in the image area ($shot)"
size="$(identify -format '%wx%h' "$shot")"
echo "gui-smoke: window $size, the image shows the Star in red and blue; start box in Russian and English"
