#!/usr/bin/env bash
# Builds the replay fuzz target (clang, libFuzzer, ASan and UBSan) and runs
# it from the seed corpus and the past findings for SECONDS (default 60).
# The corpus is copied, so the repository is never changed; a crash or an
# input slower than 10 s is kept in build-fuzz/findings/ and fails the run.
#   scripts/fuzz.sh [SECONDS] [more libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift $(($# > 0 ? 1 : 0))
build=${TAVRIM_FUZZ_BUILD:-build-fuzz}

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$build/findings"
cp tests/data/fuzz-corpus/* "$work/corpus/"
cp tests/data/fuzz-regressions/* "$work/corpus/" 2>/dev/null || true

# Five records are enough to reach every path of the replay.
"$build/replay_fuzz" -max_total_time="$seconds" -timeout=10 -max_len=6500 \
  -print_final_stats=1 -artifact_prefix="$build/findings/" "$@" "$work/corpus"
