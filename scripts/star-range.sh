#!/usr/bin/env bash
# Walks `tavrim-cli star --degrees D` over D = FROM, FROM + 0.01, ..., TO
# (default 0 to 89.99) and sorts the outcomes: a Star, a clear error (status
# 1 and one line naming the angle), or anything else (a crash, a hang past
# 60 s, another status), which fails the walk. Not part of the tests: the
# whole range takes hours; JOBS (default 2) runs that many at once.
#   scripts/star-range.sh [FROM] [TO]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${TAVRIM_CLI:-build/tavrim-cli}
from=${1:-0}
to=${2:-89.99}
jobs=${JOBS:-2}
[ -x "$cli" ] || { echo "star-range: build $cli first" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

one() {
  local d=$1 err status
  err=$(timeout 60 "$cli" star --degrees "$d" 2>&1 >/dev/null) && status=0 || status=$?
  if [ "$status" -eq 0 ]; then
    echo "$d star"
  elif [ "$status" -eq 1 ] && [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] &&
       [[ $err == "tavrim-cli star: "*" degrees"* ]]; then
    echo "$d error ${err#tavrim-cli star: }"
  else
    echo "$d BAD status=$status ${err//$'\n'/ | }"
  fi
}
export -f one
export cli

# Hundredths as integers, so the steps are exact.
lo=$(awk -v v="$from" 'BEGIN { printf "%d", v * 100 + 0.5 }')
hi=$(awk -v v="$to" 'BEGIN { printf "%d", v * 100 + 0.5 }')
seq "$lo" "$hi" | awk '{ printf "%d.%02d\n", $1 / 100, $1 % 100 }' |
  xargs -P "$jobs" -I{} bash -c 'one {}' > "$out/results"

sort -n "$out/results" > "${STAR_RANGE_LOG:-build/star-range.log}"
stars=$(grep -c ' star$' "$out/results" || true)
errors=$(grep -c ' error ' "$out/results" || true)
bad=$(grep -c ' BAD ' "$out/results" || true)
echo "star-range: $from to $to: $stars Stars, $errors clear errors, $bad other outcomes" \
     "(details in ${STAR_RANGE_LOG:-build/star-range.log})"
if [ "$errors" -gt 0 ]; then
  echo "errors by kind:"
  grep ' error ' "$out/results" | sed -E 's/^[0-9.]+ error //; s/ at [0-9.e+-]+ degrees.*//; s/\(s=.*\)//' |
    sort | uniq -c | sort -rn
fi
[ "$bad" -eq 0 ]
