#!/usr/bin/env bash
# Builds the session fuzzer (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# in build-fuzz and runs it for the given number of inputs (default 25000, a minute or two) from
# the committed corpus. The seed is fixed, so a run repeats exactly: what passes here passes on
# every machine, and a new seed or a longer run (FUZZ_SEED, more inputs) explores further.
# Fails when the fuzzer finds a crash, a hang or a sanitizer report; the input is kept in
# build-fuzz/findings/ (add it to fuzz/corpus/ with a regression test once it is fixed).
# KALDERVINE_WERROR=ON in the environment makes warnings errors (the test command does).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-25000}"
seed="${FUZZ_SEED:-1}"
werror="${KALDERVINE_WERROR:-OFF}"
jobs="$(nproc)"

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKALDERVINE_FUZZ=ON -DBUILD_TESTING=OFF -DKALDERVINE_BENCHMARKS=OFF -DKALDERVINE_WERROR="$werror"
cmake --build build-fuzz -j"$jobs" --target kaldervine_session_fuzzer

# The fuzzer grows a copy of the corpus; the committed one changes only by hand.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" build-fuzz/findings
cp fuzz/corpus/* "$work/corpus/"
findings="$(cd build-fuzz/findings && pwd)"
status=0
build-fuzz/kaldervine_session_fuzzer -runs="$runs" -seed="$seed" -timeout=10 -max_len=4096 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" "$work/corpus" \
  2>build-fuzz/fuzz.log || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 80 build-fuzz/fuzz.log >&2
  echo "fuzz: the session fuzzer found a fault; its input is in $findings" >&2
  exit "$status"
fi
grep -E '^(Done|stat::)' build-fuzz/fuzz.log || true
