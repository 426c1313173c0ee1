#!/bin/sh
# The exact sweeps against the plain sweep, in one run: wall and processor
# time of `sweep`, `sweep --polish` and `certify --file` (on the plain
# sweep's file), each with the load average when it started, and the ratios
# of wall times. Usage: bench/exact_ratios.sh [tavrim-cli] [wrapper...]
# e.g. bench/exact_ratios.sh build/tavrim-cli taskset -c 0
set -eu
cli=$(realpath "${1:-build/tavrim-cli}")
[ $# -gt 0 ] && shift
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
    eval "wall_$key=$wall"
}
run "sweep --file plain.bin" plain "$@" "$cli" sweep --file plain.bin
run "sweep --polish --file polished.bin" polished "$@" "$cli" sweep --polish --file polished.bin
run "certify --file plain.bin" certify "$@" "$cli" certify --file plain.bin
echo "polished / plain: $(awk "BEGIN { printf \"%.2f\", $wall_polished / $wall_plain }")"
echo "certify / plain: $(awk "BEGIN { printf \"%.2f\", $wall_certify / $wall_plain }")"
