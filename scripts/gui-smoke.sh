#!/usr/bin/env bash
# Starts the window under a virtual X server, answers the start box, replays
# a small sweep file with the read button, takes a screenshot of the window
# and checks that the image shows the Star in red and blue.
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

(cd "$work" && exec "$build/tavrim") &
app_pid=$!

form="$(find_window Tavrim)" || fail "the window did not appear"
# Without a window manager nothing activates the window; give it the focus.
xdotool windowfocus --sync "$form" 2>/dev/null || true
find_window Confirm >/dev/null || fail "the start box did not appear"
# Press Return in the box until it has gone (it may still be settling).
for _ in $(seq 25); do
  box="$(xdotool search --onlyvisible --name '^Confirm$' 2>/dev/null | head -n1 || true)"
  [ -n "$box" ] || break
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return 2>/dev/null || true
  sleep 0.4
done
if xdotool search --onlyvisible --name '^Confirm$' >/dev/null 2>&1; then fail "the start box did not close"; fi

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
echo "gui-smoke: window $size, the image shows the Star in red and blue"

# The explorer, under a virtual X server of its own.
"$here/scripts/explorer-smoke.sh" "$build"
