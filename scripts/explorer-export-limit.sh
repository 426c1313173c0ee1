#!/usr/bin/env bash
# The explorer's export under a file-size limit (ulimit -f), in Russian: the
# Star at 45 degrees exported at 2000 pixels per unit, whose SVG fits under
# the limit and whose PNG does not. The export must fail with the system's
# reason in the window's language, in the status line and in a box, and
# leave no file of the export behind: not the SVG written before the PNG,
# not a temporary file.
# The window reports what it does, line by line, to the file named by
# TAVRIM_EXPLORER_TRACE; every wait is for such a line or for a window.
#   scripts/explorer-export-limit.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"

if [ -z "${TAVRIM_EXPLORER_LIMIT_INNER:-}" ]; then
  export TAVRIM_EXPLORER_LIMIT_INNER=1
  exec "$here/scripts/xvfb-run-wait.sh" 1280x1024x24 -- "$0" "$build"
fi

smoke_name=explorer-export-limit
# shellcheck source=scripts/smoke-common.sh
source "$here/scripts/smoke-common.sh"
out="$work/out"
mkdir "$out"

# 120 blocks of 1024 bytes: the SVG at 2000 pixels per unit (about 84 kB)
# fits, the PNG (about 150 kB) does not. The limit is the explorer's alone.
limit_blocks=120
(cd "$out" && ulimit -f "$limit_blocks" && TAVRIM_EXPLORER_TRACE="$trace" exec "$build/tavrim" --lang ru --explore) &
app_pid=$!

win="$(find_window 'Tavrim: исследование')" || fail "the explorer did not appear"
wait_trace_lines 0 120 >/dev/null || fail "no Star at the start"
echo "explorer-export-limit: the first Star shown (${SECONDS} s)"

before="$(wc -l <"$trace")"
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key ctrl+s
box="$(find_window 'Экспорт Звезды')" || fail "the export box did not appear"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key ctrl+a
xdotool type --delay 20 "$out/exp"
# From the name past its Browse button to the pixels per unit.
xdotool key Tab Tab ctrl+a
xdotool type --delay 20 2000
xdotool key Return
line="$(wait_trace_lines "$before" 300)" || fail "the export did not finish"
python3 - "$line" "$out/exp.png" <<'PY' || fail "the export's report: $line"
import json, sys
report = json.loads(sys.argv[1])
assert report["export"] is False, "the export did not fail"
message = report["message"]
assert "Файл слишком велик" in message, "the reason is not told in Russian"
assert sys.argv[2] in message, "the file is not named"
PY
find_window 'Экспорт не удался' >/dev/null || fail "no box tells the failure"
left="$(ls -A "$out")"
[ -z "$left" ] || fail "the failed export left files behind: $left"
kill -0 "$app_pid" 2>/dev/null || fail "the explorer ended"
echo "explorer-export-limit: the export failed with the reason in Russian and left no file (${SECONDS} s)"
echo "explorer-export-limit: passed"
