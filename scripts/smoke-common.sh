# Sourced by the smoke scripts once they run under their X server, with
# `smoke_name` set: a work folder removed at the end (kept with
# TAVRIM_SMOKE_KEEP), the program started as app_pid ended with the script,
# the trace file the program writes, and waits for the program's own
# signals: a window, or a line of the trace.

work="$(mktemp -d)"
app_pid=""
smoke_cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "${TAVRIM_SMOKE_KEEP:-}" ]; then echo "$smoke_name: files kept in $work" >&2; else rm -rf "$work"; fi
}
trap smoke_cleanup EXIT
fail() { echo "$smoke_name: $*" >&2; exit 1; }
trace="$work/trace.jsonl"
: >"$trace"

# Waits up to 60 s for a shown window with exactly the title $1 and prints
# its id; xdotool's --sync returns as soon as the window is mapped.
find_window() {
  local id
  id="$(timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)"
  [ -n "$id" ] || return 1
  echo "$id"
}

# Waits up to $2 seconds for the trace to have more than $1 lines; prints the
# last. tail follows the trace as the program writes it, and ends with it.
wait_trace_lines() {
  local before="$1" limit="$2" line
  read -r line < <(timeout "$limit" tail -n +"$((before + 1))" -F --pid="$app_pid" "$trace" 2>/dev/null) ||
    return 1
  tail -n1 "$trace"
}

# Waits up to $2 seconds for a trace line matching the extended regex $1.
wait_trace_match() {
  local pattern="$1" limit="$2"
  grep -qE "$pattern" < <(timeout "$limit" tail -n +1 -F --pid="$app_pid" "$trace" 2>/dev/null)
}
