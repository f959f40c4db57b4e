#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: once in the ordinary
# build, then a bounded run of the session fuzzer, then the tests once more with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 600

# A bounded run of the session fuzzer from its committed corpus; fails on any finding.
scripts/fuzz.sh 25000

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKALDERVINE_SANITIZE=ON -DKALDERVINE_BENCHMARKS=OFF
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" --timeout 900
