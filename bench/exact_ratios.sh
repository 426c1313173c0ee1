#!/bin/sh
# The exact sweeps against the plain sweep: wall and processor time of
# `sweep`, `sweep --polish` and `certify --file` (on the plain sweep's file),
# each with the load average when it started, and the ratios of wall times.
# With RUNS=n the three run in turn n times (others' load comes and goes on
# a shared machine), and the ratios of the median wall times end the output.
# Usage: [RUNS=n] bench/exact_ratios.sh [tavrim-cli] [wrapper...]
# e.g. RUNS=5 bench/exact_ratios.sh build/tavrim-cli taskset -c 0
set -eu
cli=$(realpath "${1:-build/tavrim-cli}")
[ $# -gt 0 ] && shift
runs=${RUNS:-1}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
run() {
    name=$1 key=$2
    shift 2
    load=$(cut -d' ' -f1 /proc/loadavg)
    /usr/bin/time -f "%e %U %S" -o t.txt "$@" >/dev/null 2>err.txt || true
    read -r wall user sys <<EOF
$(tail -n 1 t.txt)
EOF
    echo "$name: wall $wall s, cpu $(awk "BEGIN { print $user + $sys }") s, load $load"
    echo "$wall" >>"$key.walls"
}
median() { sort -n "$1.walls" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
i=0
while [ "$i" -lt "$runs" ]; do
    run "sweep --file plain.bin" plain "$@" "$cli" sweep --file plain.bin
    run "sweep --polish --file polished.bin" polished "$@" "$cli" sweep --polish --file polished.bin
    run "certify --file plain.bin" certify "$@" "$cli" certify --file plain.bin
    i=$((i + 1))
done
plain=$(median plain) polished=$(median polished) certify=$(median certify)
[ "$runs" -gt 1 ] && echo "median walls over $runs runs: plain $plain s, polished $polished s, certify $certify s"
echo "polished / plain: $(awk "BEGIN { printf \"%.2f\", $polished / $plain }")"
echo "certify / plain: $(awk "BEGIN { printf \"%.2f\", $certify / $plain }")"
