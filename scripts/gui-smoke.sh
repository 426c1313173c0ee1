#!/usr/bin/env bash
# Starts the window under a virtual X server in Russian, answers the start
# box, replays a small sweep file with the read button, takes a screenshot of
# the window and checks that the image shows the Star in red and blue; then
# checks that the start box is English under --lang en and that a language
# the window does not speak is refused. Last, the window is closed (as its
# close button does) during a replay and during a sweep: it must be gone
# within 0.2 s, the sweep file holding whole records; closed while the
# Continue box is open, the question counts as No.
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
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

# Asks the window to close as its close button does (WM_DELETE_WINDOW) and
# prints the milliseconds until it is no longer shown.
close_window_ms() {
  /usr/bin/python3 - "$1" <<'PY'
import sys, time
from Xlib import X, display, error
from Xlib.protocol import event
d = display.Display()
w = d.create_resource_object("window", int(sys.argv[1]))
protocols, delete = d.intern_atom("WM_PROTOCOLS"), d.intern_atom("WM_DELETE_WINDOW")
w.send_event(event.ClientMessage(window=w, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])))
d.sync()
start = time.monotonic()
while time.monotonic() - start < 30:
    try:
        if w.get_attributes().map_state != X.IsViewable:
            break
    except error.BadWindow:
        break
    time.sleep(0.002)
print(int((time.monotonic() - start) * 1000))
PY
}

# Starts the window, answers the start box, clicks the button at panel x
# $1, waits $2 seconds and closes the window; checks the time and the file.
close_during() {
  local what="$1" x="$2" after="$3"
  (cd "$work" && exec "$build/tavrim" --lang en) &
  app_pid=$!
  form="$(find_window Tavrim)" || fail "the window did not appear"
  xdotool windowfocus --sync "$form" 2>/dev/null || true
  close_start_box Confirm
  eval "$(xdotool getwindowgeometry --shell "$form")"
  xdotool mousemove --sync $((X + x)) $((Y + 12)) click 1
  if [ "$after" = question ]; then
    find_window Confirm >/dev/null || fail "$what: the Continue box did not appear"
  else
    sleep "$after"
  fi
  kill -0 "$app_pid" 2>/dev/null || fail "$what: the program ended before the close"
  local ms
  ms="$(close_window_ms "$form")"
  if [ "$ms" -gt 200 ]; then
    import -window root "${TAVRIM_SMOKE_SHOT:-$work/window.png}.close.png" 2>/dev/null || true
    fail "$what: the window took $ms ms to close"
  fi
  # The command ends and the program with it (its sweep file closed). The
  # toolkit's own teardown takes some 0.1 to 0.2 s here, so only a command
  # that runs on (or a wait that never ends) fails this bound.
  local gone end_ms
  gone="$(date +%s%N)"
  for _ in $(seq 2500); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.002; done
  if kill -0 "$app_pid" 2>/dev/null; then fail "$what: the program did not end after its window closed"; fi
  end_ms=$(( ms + ($(date +%s%N) - gone) / 1000000 ))
  [ "$end_ms" -le 1000 ] || fail "$what: the program took $end_ms ms to end after the close"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  local bytes
  bytes="$(stat -c %s "$work/tav.bin")"
  [ $((bytes % 1300)) -eq 0 ] && [ "$bytes" -gt 0 ] || fail "$what: tav.bin holds $bytes bytes, not whole records"
  echo "gui-smoke: closed during the $what in $ms ms, the program ended after $end_ms ms; tav.bin holds $((bytes / 1300)) whole records"
}

# The replay of the 40 records takes 1.6 s; the sweep reaches its first
# question (82 degrees, record 276) within a second at most.
close_during replay 20 0.5
[ "$(stat -c %s "$work/tav.bin")" -eq $((40 * 1300)) ] || fail "the replay changed tav.bin"
close_during sweep 43 0.05
close_during "sweep at its question" 43 question
[ "$(stat -c %s "$work/tav.bin")" -eq $((276 * 1300)) ] || fail "the sweep went on after the closed question"

echo "gui-smoke: window $size, the image shows the Star in red and blue; start box in Russian and English"

# The explorer, under a virtual X server of its own.
"$here/scripts/explorer-smoke.sh" "$build"
