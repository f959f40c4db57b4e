#!/usr/bin/env bash
# Installs everything the tests need, builds everything and runs every test, with compiler
# warnings as errors in every build: the ordinary build (with the package test, which builds
# the Debian package with Debian's flags), a Release build with glibc's and libstdc++'s run-time
# checks, a bounded run of the session fuzzer, the tests once more with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the tests of code that runs on several threads at once (named
# *Concurrent*) under ThreadSanitizer; the format check and clang-tidy follow the ordinary build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh all
jobs="$(nproc)"
export KALDERVINE_WERROR=ON
# ccache, where it is installed, keeps the four builds of the same sources cheap.
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALDERVINE_WERROR=ON "${launcher[@]}"
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 600
# The house rules kept by a machine: the committed .clang-format and .clang-tidy.
scripts/check-format.sh
scripts/tidy.sh build

# Release optimises hardest (GCC's false positives show there first); the fortified C library
# and libstdc++'s bounds checks run under the same tests. The package was tested above.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DKALDERVINE_WERROR=ON \
  -DKALDERVINE_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=3 -D_GLIBCXX_ASSERTIONS" \
  "${launcher[@]}"
cmake --build build-release -j"$jobs"
ctest --test-dir build-release --output-on-failure -j"$jobs" --timeout 600 -E '^Package\.'

# A bounded run of the session fuzzer from its committed corpus; fails on any finding.
scripts/fuzz.sh 25000

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKALDERVINE_SANITIZE=ON \
  -DKALDERVINE_BENCHMARKS=OFF -DKALDERVINE_WERROR=ON "${launcher[@]}"
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" --timeout 900

# ThreadSanitizer: only the test program is built, and only the tests of concurrent runs run.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALDERVINE_TSAN=ON \
  -DKALDERVINE_BENCHMARKS=OFF -DKALDERVINE_WERROR=ON "${launcher[@]}"
cmake --build build-tsan -j"$jobs" --target kaldervine_tests
ctest --test-dir build-tsan --output-on-failure -j"$jobs" --timeout 600 -R 'Concurrent'
