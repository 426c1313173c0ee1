#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh run test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
ctest --test-dir build --output-on-failure -j2

# The programs installed into a temporary prefix, and the Debian package.
./scripts/install-test.sh build

# The suite again under AddressSanitizer and UndefinedBehaviorSanitizer; any
# report stops its test and fails it.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVRIM_SANITIZE=ON -DTAVRIM_BUILD_UI=OFF -DTAVRIM_BUILD_BENCH=OFF
cmake --build build-asan
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j2

# The replay fuzz target for a minute from its seeds and past findings.
./scripts/fuzz.sh 60

echo "test.sh: all passed in ${SECONDS} s"
