#!/usr/bin/env bash
# Installs from Debian's packages what the build needs.
#
# Usage: setup-debian.sh [program|all]
#   program  what building and running the program needs (scripts/run.sh)
#   all      that and every tool of the tests, the sanitizer and fuzzer builds, the package
#            test and the pictures (scripts/test.sh); the default
#
# A new library of the program goes into program_packages as its -dev package; a tool that only
# the tests, the package or the pictures use goes into test_packages.
set -euo pipefail
mode="${1:-all}"

program_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libeigen3-dev libnlopt-dev libboost-math-dev libboost-dev
  libcli11-dev libtomlplusplus-dev nlohmann-json3-dev libcairo2-dev libfontconfig-dev
  libpng-dev fonts-dejavu-core
)

test_packages=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev clang-tidy clang-format
  dpkg-dev file lintian mandoc man-db
  ghostscript texlive-base texlive-latex-base epstool
  poppler-utils librsvg2-bin chromium
  xvfb xauth x11-apps x11-utils
  ccache
  python3-mpmath python3-numpy
)

case "$mode" in
  program) packages=("${program_packages[@]}") ;;
  all) packages=("${program_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 [program|all]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
