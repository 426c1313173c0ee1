#!/usr/bin/env bash
# The sweep's computation of this tree beside that of an older commit, in
# one run, the two programs taking turns so that both see the same load:
#   bench/side_by_side.sh [BUILD_DIR] [OLD_COMMIT] [ROUNDS] > /tmp/side.md
# BUILD_DIR (default build) is a Release build with the benchmarks.
# OLD_COMMIT defaults to a78720c^, the computation as it stood before the
# 80-bit figure was written once over the checked number. Its sources are
# taken with `git archive` (nothing is checked out in this tree) into a fixed
# folder under ~/.cache, built there (Release, ccache) and kept for the next
# run. Prints Markdown: the medians of each benchmark and the ratio new/old.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
old_commit=$(git -C "$root" rev-parse --short "${2:-a78720c^}")
rounds=${3:-5}
new_bench="$build/bench/tavrim_bench"
old_root="${XDG_CACHE_HOME:-$HOME/.cache}/tavrim-bench/old-$old_commit"
old_bench="$old_root/build/bench/tavrim_bench"
filter='BM_SweepCompute/[01]/real_time|BM_X87Floor'

if [ ! -x "$old_bench" ]; then
  mkdir -p "$old_root/src"
  git -C "$root" archive "$old_commit" | tar -x -C "$old_root/src"
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$old_root/src" -B "$old_root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
    >"$old_root/configure.log" 2>&1
  nice -n 10 cmake --build "$old_root/build" --target tavrim_bench >"$old_root/build.log" 2>&1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((i = 1; i <= rounds; ++i)); do
  for side in old new; do
    binary=$old_bench
    [ "$side" = new ] && binary=$new_bench
    "$binary" --benchmark_filter="$filter" --benchmark_format=json \
      --benchmark_out="$work/$side-$i.json" --benchmark_out_format=json >/dev/null 2>&1
  done
done

echo "\`bench/side_by_side.sh b $old_commit $rounds\`: old \`$old_commit\` and new" \
  "\`$(git -C "$root" rev-parse --short HEAD)\` run in turn $rounds times," \
  "filter \`$filter\`, medians of the runs, load average $(cut -d' ' -f1-3 /proc/loadavg) at the end."
echo
python3 - "$work" "$rounds" <<'EOF'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
times = {}
for side in ("old", "new"):
    for i in range(1, rounds + 1):
        for r in json.load(open(f"{work}/{side}-{i}.json"))["benchmarks"]:
            name = r["run_name"].replace("/real_time", "")
            times.setdefault((side, name, "wall"), []).append(r["real_time"])
            times.setdefault((side, name, "CPU"), []).append(r["cpu_time"])
med = {k: statistics.median(v) for k, v in times.items()}
print("| benchmark | old wall | new wall | new/old wall | old CPU | new CPU | new/old CPU |")
print("|---|---|---|---|---|---|---|")
for name in ("BM_SweepCompute/1", "BM_SweepCompute/0", "BM_X87Floor"):
    row = [name]
    ratios = []
    for clock in ("wall", "CPU"):
        o, n = med.get(("old", name, clock)), med.get(("new", name, clock))
        if o is None or n is None:
            break
        row += [f"{o:.1f} ms", f"{n:.1f} ms", f"{n / o:.3f}"]
    if len(row) == 7:
        print("| " + " | ".join(row) + " |")
print()
for side in ("old", "new"):
    parts = []
    for clock in ("wall", "CPU"):
        c, f = med.get((side, "BM_SweepCompute/1", clock)), med.get((side, "BM_X87Floor", clock))
        if c and f:
            parts.append(f"{c / f:.2f} {clock}")
    if parts:
        print(f"- {side}: BM_SweepCompute/1 / BM_X87Floor = {', '.join(parts)}")
EOF
