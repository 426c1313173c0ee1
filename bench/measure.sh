#!/usr/bin/env bash
# Measures the figures that bench/README.md gives and prints them as Markdown,
# each with the command that measured it, so that the document is remade from
# the commit it describes:
#   bench/measure.sh [BUILD_DIR] > /tmp/figures.md
# BUILD_DIR (default build) is a Release build with the benchmarks. Files are
# written in a temporary folder. Timings follow the machine's load, which is
# printed with them.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
cli="$build/tavrim-cli"
bench="$build/bench/tavrim_bench"
exact_bench="$build/bench/tavrim_exact_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

load() { cut -d' ' -f1-3 /proc/loadavg; }
# The shown form of a command: the build folder as b/.
shown() { local s="$*"; echo "${s//$build/b}"; }

# A row of wall time, user time and peak memory of one command.
# timed WHAT COMMAND...
timed() {
  local what=$1; shift
  local status=0
  /usr/bin/time -f '%e %U %M' -o time.txt "$@" >/dev/null 2>err.txt || status=$?
  read -r wall user rss < <(tail -n 1 time.txt) || true
  printf '| %s | `%s` | %s s wall, %s s user, %s MB peak, exit %s |\n' \
    "$what" "$(shown "$@")" "$wall" "$user" "$((rss / 1024))" "$status"
  echo "$wall $user $rss" >"last.txt"
}

# Medians of Google Benchmark runs as rows: benchmarks BINARY FILTER
benchmarks() {
  local binary=$1 filter=$2
  "$binary" --benchmark_filter="$filter" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out=bench.json --benchmark_out_format=json >/dev/null 2>&1
  python3 - "$(shown "$binary") --benchmark_filter='$filter' --benchmark_repetitions=3" <<'EOF'
import json, sys
command = sys.argv[1]
rows = json.load(open("bench.json"))["benchmarks"]
print(f"`{command}`, medians of 3:\n")
print("| benchmark | wall | CPU |\n|---|---|---|")
for r in rows:
    if r.get("aggregate_name") != "median":
        continue
    unit = r["time_unit"]
    print(f"| {r['run_name']} | {r['real_time']:.3g} {unit} | {r['cpu_time']:.3g} {unit} |")
print()
EOF
}

echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on commit $(git -C "$root" rev-parse --short HEAD)," \
  "$(nproc) CPUs, load average $(load) at the start. \`b/\` is the build folder."
echo

echo "### Commands"
echo
echo "| what | command | figure |"
echo "|---|---|---|"
timed "plain sweep, 339 Stars drawn and stored" "$cli" sweep --file plain.bin
read -r plain_wall plain_user _ <last.txt
timed "polished sweep" "$cli" sweep --polish --file polished.bin
read -r polish_wall polish_user _ <last.txt
timed "certify every record of the plain sweep" "$cli" certify --file plain.bin
read -r certify_wall certify_user _ <last.txt
timed "the largest angle the command line takes" "$cli" star --degrees 89.99999999
timed "replay at 200 pixels per unit" "$cli" replay --file plain.bin
read -r r200_wall r200_user _ <last.txt
timed "replay at 199 pixels per unit" "$cli" replay --file plain.bin --scale 199
read -r r199_wall r199_user _ <last.txt
for format in png svg pdf; do
  timed "a Star at 4000 pixels per unit, $format" "$cli" star --degrees 30 --scale 4000 --$format "s.$format"
done
timed "the same raster PNG with a transparent background" "$cli" star --degrees 30 --scale 4000 --png t.png \
  --background none
timed "the same Star as a print-style PNG" "$cli" star --degrees 30 --scale 4000 --png p.png --style print
echo
python3 - "$plain_wall" "$plain_user" "$polish_wall" "$polish_user" "$certify_wall" "$certify_user" \
  "$r200_user" "$r199_user" <<'EOF'
import sys
pw, pu, qw, qu, cw, cu, r200, r199 = map(float, sys.argv[1:])
print(f"Ratios from the rows above: polished sweep / plain sweep {qw / pw:.2f} wall, {qu / pu:.2f} user;"
      f" certify --file / plain sweep {cw / pw:.2f} wall, {cu / pu:.2f} user;"
      f" replay at 199 / at 200 {r199 / r200:.2f} user.")
print()
EOF

echo "### Two threads against one"
echo
echo "The same commands with the process held to one processor (\`taskset -c 0\`), where they run on"
echo "one thread, beside the default, where they share the work between two. Each pair is run three"
echo "times, alternately; the table gives the medians of the wall times."
echo
echo "| command | two threads | one thread (\`taskset -c 0\`) | two / one |"
echo "|---|---|---|---|"
pair() {
  local two=() one=()
  for _ in 1 2 3; do
    /usr/bin/time -f '%e' -o time.txt "$@" >/dev/null 2>err.txt || true
    two+=("$(tail -n 1 time.txt)")
    /usr/bin/time -f '%e' -o time.txt taskset -c 0 "$@" >/dev/null 2>err.txt || true
    one+=("$(tail -n 1 time.txt)")
  done
  python3 - "$(shown "$@")" "${two[@]}" "${one[@]}" <<'PY'
import statistics, sys
command, times = sys.argv[1], list(map(float, sys.argv[2:]))
two, one = statistics.median(times[:3]), statistics.median(times[3:])
print(f"| `{command}` | {two:.2f} s | {one:.2f} s | {two / one:.2f} |")
PY
}
pair "$cli" sweep --file pair.bin
pair "$cli" sweep --polish --file pair.bin
pair "$cli" certify --file plain.bin
echo

echo "### The proof over a range of angles"
echo
echo "Each run is stopped by SIGINT after the limit in its row (\`timeout -s INT\`); a stopped run"
echo "prints what it proved before the stop. The third column is what the command printed. The whole"
echo "range 1 to 89 is given 10 minutes here, the time it should take: the pieces proven in that time show its pace."
echo
echo "| command | figure | printed |"
echo "|---|---|---|"
for run in "600 30 30.001" "600 10 11" "600 30 31" "600 45 46" "600 1 89"; do
  read -r limit range <<<"$run"
  status=0
  # shellcheck disable=SC2086
  /usr/bin/time -f '%e %U' -o time.txt timeout -s INT "$limit" "$cli" certify --range $range >out.txt 2>err.txt || status=$?
  read -r wall user < <(tail -n 1 time.txt) || true
  printf '| `timeout -s INT %s b/tavrim-cli certify --range %s` | %s s wall, %s s user, exit %s | %s %s |\n' "$limit" "$range" "$wall" "$user" \
    "$status" "$(sed -n 2p out.txt)" "$(grep -m 1 '^failed' out.txt | cut -c 1-200)"
done
echo

echo "### Stop during a proof"
echo
echo "\`python3 bench/stop_latency.py b/tavrim-cli 5\`:"
echo
echo '```'
python3 "$root/bench/stop_latency.py" "$cli" 5 2>&1 | tail -n 5
echo '```'
echo

echo "### Benchmarks"
echo
benchmarks "$bench" 'BM_SweepCompute/1|BM_SweepWithDrawingAndFile|BM_X87Floor'
benchmarks "$bench" 'BM_Figure80'
echo "The sweep's computation beside the one before the 80-bit figure was written once"
echo "(its build is kept under ~/.cache between runs):"
echo
"$root/bench/side_by_side.sh" "$build"
echo
benchmarks "$bench" 'BM_ExplorerPicture'
benchmarks "$bench" 'BM_DrawStarAtScale/(200|100|4000)$'
benchmarks "$exact_bench" 'BM_ExactPolishOneStar|BM_ExactDigits50|BM_ExactCertify50'

echo "Load average at the end: $(load)."
