#!/bin/sh
# package_test.sh: builds the Debian package with scripts/build-deb (which
# fails on any lintian error or warning), unpacks it into a scratch root with
# dpkg -x and checks that root as installed (check_installed.sh): the launcher
# in /usr/games starts the game, which shows its title and ends on Esc with 0.
# Exits 77 (skipped) where dpkg-buildpackage cannot run.
# Usage: package_test.sh SOURCE_DIR WORK ID SIZES
set -eu
src=$1
work=$2
id=$3
sizes=$4
here=$(dirname -- "$0")

for tool in dpkg-buildpackage dpkg-checkbuilddeps dh lintian; do
   if ! command -v "$tool" >/dev/null 2>&1; then
      echo "package_test: skipped: $tool is not installed, so the package cannot be built here"
      exit 77
   fi
done
if ! missing=$(cd -- "$src" && dpkg-checkbuilddeps 2>&1); then
   echo "package_test: skipped: dpkg-buildpackage cannot run here: $missing"
   exit 77
fi

rm -rf -- "$work"
mkdir -p -- "$work"
# The headless tests the package build would run are this build's own, run
# beside this one.
DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" "$src/scripts/build-deb" "$work/deb"
deb=$(ls "$work"/deb/tolvane_*.deb)
root="$work/root"
dpkg -x "$deb" "$root"
sh "$here/check_installed.sh" "$work/check" "$root" "$root/usr/games/tolvane" \
   "$root/usr/lib/games/tolvane/tolvane" "$root/usr/share/games/tolvane" "$root/usr/share" \
   "$root/usr/share/doc/tolvane" "$id" "$sizes"
echo "package_test: $(basename -- "$deb") built, lintian clean, unpacked and started"
