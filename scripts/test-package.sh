#!/usr/bin/env bash
# Builds the Debian package as a packager does (scripts/build-package.sh), checks it with
# lintian (fails on errors, shows warnings), checks its version against the changelog and its
# binary's hardening, installs it into a clean folder tree, checks its files and man page, runs
# the installed program through a short session, and removes the tree again.
#
# Usage: test-package.sh FOLDER [CMAKE-ARGUMENT...]   (as for build-package.sh)
set -euo pipefail
project="$(cd "$(dirname "$0")/.." && pwd)"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
fail() {
  echo "package: $*" >&2
  exit 1
}

package="$("$project/scripts/build-package.sh" "$@" | tail -n 1)"
[ -f "$package" ] || fail "no package was built"
echo "package: $package"

version="$(dpkg-deb -f "$package" Version)"
changelog_version="$(dpkg-parsechangelog -l "$project/packaging/debian/changelog" -S Version)"
[ "$version" = "$changelog_version" ] ||
  fail "version $version, but the changelog's latest entry is $changelog_version"

depends="$(dpkg-deb -f "$package" Depends)"
echo "Depends: $depends"
grep -q 'libsdl2' <<<"$depends" || fail "the package does not depend on SDL2"
grep -q 'libcairo2' <<<"$depends" || fail "the package does not depend on Cairo"
grep -q 'fonts-dejavu-core' <<<"$depends" || fail "the package does not depend on the figures' font"

# Errors fail the test; warnings and notes are shown for a look.
status=0
lintian --fail-on error --display-info "$package" || status=$?
[ "$status" -eq 0 ] || fail "lintian reports errors"

dpkg-deb -x "$package" "$tree"
program="$tree/usr/bin/kaldervine"
test -x "$program" || fail "no usr/bin/kaldervine"
for doc in copyright changelog.Debian.gz; do
  test -s "$tree/usr/share/doc/kaldervine/$doc" || fail "no usr/share/doc/kaldervine/$doc"
done
unexpected="$(dpkg-deb -c "$package" | awk '{print $6}' | grep -v -e '/$' \
  -e '^./usr/bin/kaldervine$' -e '^./usr/share/man/man1/kaldervine.1.gz$' \
  -e '^./usr/share/doc/kaldervine/copyright$' -e '^./usr/share/doc/kaldervine/changelog.Debian.gz$' || true)"
[ -z "$unexpected" ] || fail "files that do not belong in the package: $unexpected"

# The hardening that dpkg-buildflags asks for, as it shows in the binary (read whole first:
# grep -q ending a pipe early would fail it under pipefail).
header="$(readelf -h -l -d -W "$program")"
symbols="$(readelf --dyn-syms -W "$program")"
grep -q 'Type:.*DYN' <<<"$header" || fail "the program is not position-independent"
grep -q 'GNU_RELRO' <<<"$header" || fail "the program has no read-only relocations"
grep -q 'BIND_NOW\|FLAGS.*NOW' <<<"$header" || fail "the program does not bind now"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "the program has no stack protector"
grep -q '__[a-z]*_chk@' <<<"$symbols" || fail "the program calls no fortified functions"

# The man page lints clean at warning level (mandoc's style notes on long lines are not errors).
man_page="$tree/usr/share/man/man1/kaldervine.1.gz"
man_text="$(zcat "$man_page")"
mandoc -T lint -W warning <<<"$man_text" || fail "mandoc finds fault with the man page"
grep -q '^.SH EXIT STATUS' <<<"$man_text" || fail "the man page has no EXIT STATUS"

output="$(printf '\n7\n3\n' | "$program")"
grep -q 'KALDERVINE: Investigating Band-Limited ARMA Processes' <<<"$output" ||
  fail "the installed program did not run its session"
echo "installed program ran its session"
