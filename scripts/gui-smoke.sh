#!/usr/bin/env bash
# Starts the window under a virtual X server in Russian, answers the start
# box, replays a small sweep file with the read button, takes a screenshot of
# the window and checks that the image shows the Star in red and blue; then
# checks that the start box is English under --lang en and that a language
# the window does not speak is refused. Last, the window is closed (as its
# close button does) during a replay and during a sweep: the program must be
# gone within 3 s, the sweep file holding whole records; closed while the
# Continue box is open, the question counts as No. (How fast the window goes
# is measured by the benchmark, not here: this test must hold on a loaded
# machine.) Every wait is for the program's own signal: a window, or a line
# of the trace the form writes to TAVRIM_FORM_TRACE.
#   scripts/gui-smoke.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"

if [ -z "${TAVRIM_SMOKE_INNER:-}" ]; then
  export TAVRIM_SMOKE_INNER=1
  exec "$here/scripts/xvfb-run-wait.sh" 1024x768x24 -- "$0" "$build"
fi

smoke_name=gui-smoke
# shellcheck source=scripts/smoke-common.sh
source "$here/scripts/smoke-common.sh"

# A sweep file of the first 40 records: planar, 1 degree, then 1.5 to 20 degrees.
"$build/tavrim-cli" sweep --stop-after 82 --file "$work/full.bin" >/dev/null 2>&1
head -c $((40 * 1300)) "$work/full.bin" >"$work/tav.bin"
rm "$work/full.bin"

export TAVRIM_FORM_TRACE="$trace"

# Answers the start box with this caption: presses Return in it until it has
# gone (a key sent before the box has the focus is lost), up to 60 s.
close_start_box() {
  find_window "$1" >/dev/null || fail "the start box '$1' did not appear"
  local box
  for _ in $(seq 150); do
    box="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)"
    [ -n "$box" ] || break
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key Return 2>/dev/null || true
    sleep 0.4
  done
  if xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then fail "the start box '$1' did not close"; fi
}

# Starts the window in language $1 in the work folder, a fresh trace.
start_window() {
  : >"$trace"
  (cd "$work" && exec "$build/tavrim" --lang "$1") &
  app_pid=$!
  form="$(find_window Tavrim)" || fail "the window did not appear"
  # Without a window manager nothing activates the window; give it the focus.
  xdotool windowfocus --sync "$form" 2>/dev/null || true
}

stop_window() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

status=0
"$build/tavrim" --lang de >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "--lang de: exit status $status, not 2"

start_window en
close_start_box Confirm
stop_window

start_window ru
close_start_box "Подтверждение"

# Click the read button (OpenBtn at 7,1, 26 x 22 on the panel); the replay
# of the 40 records ends with its 41st repaint, after the read that finds the end.
eval "$(xdotool getwindowgeometry --shell "$form")"
xdotool mousemove --sync $((X + 7 + 13)) $((Y + 1 + 11)) click 1
wait_trace_match '"ended": "replay", "frames": 41, "failed": false' 120 || fail "the replay did not show its 40 records (41 repaints): $(tail -n3 "$trace")"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
shot="${TAVRIM_SMOKE_SHOT:-$work/window.png}"

# The image lies at (384, 32); the Star fills its top-left 400 x 400 pixels.
# The last frame was painted before the trace line; the server may show it a
# moment later, so the screenshot is taken again until it does (up to 30 s).
red=0 blue=0
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ]; do
  import -window "$form" "$shot"
  histogram="$(convert "$shot" -crop 400x400+384+32 +repage -format %c histogram:info:-)"
  red="$(grep -ciE '#FF0000' <<<"$histogram" || true)"
  blue="$(grep -ciE '#0000FF' <<<"$histogram" || true)"
  [ "$red" -gt 0 ] && [ "$blue" -gt 0 ] && break
done
[ "$red" -gt 0 ] || fail "no red in the image area ($shot)"
[ "$blue" -gt 0 ] || fail "no blue in the image area ($shot)"
size="$(identify -format '%wx%h' "$shot")"
stop_window

# Asks the window to close as its close button does (WM_DELETE_WINDOW) and
# prints the milliseconds until it is no longer shown (at most 30 s).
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

# Starts the window, answers the start box, clicks the button at panel x $2,
# waits for the trace line $3 (the command under way) and closes the window;
# the command must not have ended before the close. Checks that the program
# is gone within 3 s of the close and that the file holds whole records.
close_during() {
  local what="$1" x="$2" signal="$3"
  start_window en
  close_start_box Confirm
  eval "$(xdotool getwindowgeometry --shell "$form")"
  xdotool mousemove --sync $((X + x)) $((Y + 12)) click 1
  if [ "$signal" = question ]; then
    find_window Confirm >/dev/null || fail "$what: the Continue box did not appear"
    wait_trace_match '"question"' 60 || fail "$what: no question in the trace"
  else
    wait_trace_match "$signal" 120 || fail "$what: the command did not start: $(tail -n3 "$trace")"
  fi
  kill -0 "$app_pid" 2>/dev/null || fail "$what: the program ended before the close"
  grep -q '"ended"' "$trace" && fail "$what: the command ended before the close could be tested"
  local ms
  ms="$(close_window_ms "$form")"
  local gone end_ms
  gone="$(date +%s%N)"
  while kill -0 "$app_pid" 2>/dev/null && [ $(( ($(date +%s%N) - gone) / 1000000 + ms )) -le 3000 ]; do
    sleep 0.01
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    import -window root "${TAVRIM_SMOKE_SHOT:-$work/window.png}.close.png" 2>/dev/null || true
    fail "$what: the program did not end within 3 s of the close (window gone after $ms ms)"
  fi
  end_ms=$(( ms + ($(date +%s%N) - gone) / 1000000 ))
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  local bytes
  bytes="$(stat -c %s "$work/tav.bin")"
  [ $((bytes % 1300)) -eq 0 ] && [ "$bytes" -gt 0 ] || fail "$what: tav.bin holds $bytes bytes, not whole records"
  echo "gui-smoke: closed during the $what in $ms ms, the program ended after $end_ms ms; tav.bin holds $((bytes / 1300)) whole records"
}

# The paced replay of 40 records takes 1.6 s at least; the sweep asks its
# first question at 82 degrees, record 276.
close_during replay 20 '"frame": 1\}'
[ "$(stat -c %s "$work/tav.bin")" -eq $((40 * 1300)) ] || fail "the replay changed tav.bin"
close_during sweep 43 '"frame": 3\}'
close_during "sweep at its question" 43 question
[ "$(stat -c %s "$work/tav.bin")" -eq $((276 * 1300)) ] || fail "the sweep went on after the closed question"

# A sweep under a file-size limit: the write that passes it fails, the
# error box says so, the program goes on, tav.bin holds whole records and
# nothing else is left in the folder.
rm -f "$work/tav.bin"
: >"$trace"
(cd "$work" && ulimit -f 100 && exec "$build/tavrim" --lang en) &
app_pid=$!
form="$(find_window Tavrim)" || fail "the window did not appear"
xdotool windowfocus --sync "$form" 2>/dev/null || true
close_start_box Confirm
eval "$(xdotool getwindowgeometry --shell "$form")"
xdotool mousemove --sync $((X + 43)) $((Y + 12)) click 1
wait_trace_match '"ended": "sweep".*"failed": true' 300 || fail "under ulimit -f the sweep did not end in an error: $(tail -n2 "$trace")"
grep -q 'cannot be written' "$trace" || fail "under ulimit -f: not the write error: $(tail -n1 "$trace")"
[ "$(xdotool search --onlyvisible --name '^Tavrim$' 2>/dev/null | wc -l)" -ge 2 ] || fail "under ulimit -f: no error box"
kill -0 "$app_pid" 2>/dev/null || fail "under ulimit -f the program ended"
stop_window
bytes="$(stat -c %s "$work/tav.bin")"
[ "$bytes" -gt 0 ] && [ $((bytes % 1300)) -eq 0 ] || fail "under ulimit -f tav.bin holds $bytes bytes, not whole records"
left="$(cd "$work" && ls -A | grep -vxE 'tav\.bin|trace\.jsonl|window\.png' || true)"
[ -z "$left" ] || fail "under ulimit -f files were left: $left"
echo "gui-smoke: under ulimit -f the sweep stopped with the error box; tav.bin holds $((bytes / 1300)) whole records"

echo "gui-smoke: window $size, the image shows the Star in red and blue; start box in Russian and English"
