#!/usr/bin/env bash
# Installs what the program needs, builds it in the project's build/ folder and starts it in
# the folder this was started from, so that the files the user names are written there. Its
# arguments are passed on to the program.
set -euo pipefail
project="$(cd "$(dirname "$0")/.." && pwd)"
"$project/scripts/setup-debian.sh" program
cmake -S "$project" -B "$project/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$project/build" --target kaldervine kaldervine_doc -j"$(nproc)"
exec "$project/build/kaldervine" "$@"
