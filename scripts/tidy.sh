#!/usr/bin/env bash
# Holds every translation unit of src/ to the checks of .clang-tidy (clang-tidy 14), in parallel,
# through the compilation database of a configured build folder; fails on any finding. The
# tests, the benchmarks and the fuzzer are not held to these rules.
#
# Usage: tidy.sh [build-folder]   the folder is taken from where this is started; the default
#                                 is the project's build/ (configure it with CMake first)
set -euo pipefail
project="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$project/build}" && pwd)"
database="$build/compile_commands.json"
if [ ! -f "$database" ]; then
  echo "tidy.sh: no $database; configure the build folder with CMake first" >&2
  exit 2
fi
tidy="$(command -v clang-tidy-14 || command -v clang-tidy || true)"
if [ -z "$tidy" ]; then
  echo "tidy.sh: clang-tidy is not installed (scripts/setup-debian.sh all installs it)" >&2
  exit 2
fi

# The database holds GCC's command lines. A clang build adds -Wno-sign-conversion (see
# CMakeLists.txt) since clang's -Wconversion takes in sign conversions; clang-tidy is clang.
extra=(-extra-arg=-Wno-sign-conversion)
# Options of GCC's alone (src/CMakeLists.txt gives a file one) are unknown to clang: a copy of
# the database without them serves clang-tidy.
checked="$(mktemp -d)"
trap 'rm -rf "$checked"' EXIT
sed 's/ -fvect-cost-model=[a-z-]*//g' "$database" >"$checked/compile_commands.json"

mapfile -t files < <(sed -n 's|^ *"file": "\(.*\)",\{0,1\}$|\1|p' "$database" |
  grep "^$project/src/" | sed "s|^$project/||" | sort -u)
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy.sh: $database names no source file of src/" >&2
  exit 2
fi

jobs="$(nproc)"
runner="$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)"
cd "$project"
if [ -n "$runner" ]; then
  # Its file arguments are patterns: each file as an exact one.
  mapfile -t patterns < <(printf '%s\n' "${files[@]}" | sed 's|[.+]|\\&|g; s|^|^'"$project"'/|; s|$|$|')
  "$runner" -quiet -clang-tidy-binary "$tidy" -p "$checked" -j "$jobs" "${extra[@]}" "${patterns[@]}"
else
  printf '%s\n' "${files[@]}" |
    xargs -P "$jobs" -n 1 "$tidy" -quiet -p "$checked" "${extra[@]}"
fi
