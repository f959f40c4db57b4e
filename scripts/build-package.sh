#!/usr/bin/env bash
# Builds the Debian package as a packager does: Debian's build flags with every hardening
# feature (dpkg-buildflags, DEB_BUILD_MAINT_OPTIONS=hardening=+all), no build type of CMake's
# own, only the program and its documents (built in parallel), then cpack.
#
# Usage: build-package.sh [FOLDER [CMAKE-ARGUMENT...]]
# FOLDER is the build folder (default build-package in the project); the further arguments go
# to CMake's configure step (e.g. -DKALDERVINE_WERROR=ON). The last line written is the path of
# the package.
set -euo pipefail
project="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$project/build-package}"
shift || true
mkdir -p "$build"
build="$(cd "$build" && pwd)"

# From the project folder, so that -ffile-prefix-map maps the sources to ".".
cd "$project"
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
# CMake takes no CPPFLAGS: the preprocessor's flags go with the compiler's. Given on every
# configure, as the environment's CXXFLAGS only counts when a build folder is new.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

cmake -S "$project" -B "$build" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
  -DKALDERVINE_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  "$@" >/dev/null
cmake --build "$build" --target kaldervine kaldervine_doc -j"$(nproc)"
rm -f "$build"/kaldervine_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/kaldervine_*.deb
