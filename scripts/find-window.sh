# Sourced by the smoke scripts. find_window TITLE waits up to 60 s for a
# shown window with exactly this title and prints its id; xdotool's --sync
# returns as soon as the window is mapped.
find_window() {
  local id
  id="$(timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)"
  [ -n "$id" ] || return 1
  echo "$id"
}
