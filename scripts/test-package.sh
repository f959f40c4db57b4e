#!/usr/bin/env bash
# Builds the Debian package, installs it into a clean folder tree, runs the installed program
# through a short session, checks its man page and dependencies, and removes it again.
set -euo pipefail
build="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

(cd "$build" && cpack -G DEB >/dev/null)
package="$(ls -t "$build"/kaldervine_*.deb | head -n 1)"
depends="$(dpkg-deb -f "$package" Depends)"
echo "Depends: $depends"
grep -q 'libsdl2' <<<"$depends" || { echo "the package does not depend on SDL2"; exit 1; }

dpkg-deb -x "$package" "$tree"
test -x "$tree/usr/bin/kaldervine"
man -l "$tree/usr/share/man/man1/kaldervine.1.gz" >/dev/null 2>&1 || zcat "$tree/usr/share/man/man1/kaldervine.1.gz" | grep -q '^.SH EXIT STATUS'

output="$(printf '\n7\n3\n' | "$tree/usr/bin/kaldervine")"
grep -q 'KALDERVINE: Investigating Band-Limited ARMA Processes' <<<"$output"
echo "installed program ran its session"
