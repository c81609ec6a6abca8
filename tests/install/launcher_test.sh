#!/bin/sh
# launcher_test.sh: installs the build with `cmake --install` into a prefix
# with a space in its name and checks the result (check_installed.sh); then
# stages an install for /usr with DESTDIR: every file lands under the staging
# folder and the staged launcher finds its game.
# Usage: launcher_test.sh BUILD WORK ID SIZES COMMAND_DIR PROGRAM_DIR DATA_DIR SHARE_DIR DOC_DIR
#   the last five folders relative to the prefix, as the build installs them
set -eu
build=$1
work=$2
id=$3
sizes=$4
command_dir=$5
program_dir=$6
data_dir=$7
share_dir=$8
doc_dir=$9
here=$(dirname -- "$0")

fail() {
   echo "launcher_test: $*" >&2
   exit 1
}

rm -rf -- "$work"
mkdir -p -- "$work"
prefix="$work/install prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed"
sh "$here/check_installed.sh" "$work/check" "$prefix" "$prefix/$command_dir/tolvane" \
   "$prefix/$program_dir/tolvane" "$prefix/$data_dir" "$prefix/$share_dir" "$prefix/$doc_dir" \
   "$id" "$sizes" "$build/data.dat"

stage="$work/stage"
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/stage.log" || fail "the DESTDIR install failed"
sed -n 's|^-- Installing: ||p' "$work/stage.log" >"$work/staged"
[ -s "$work/staged" ] || fail "the DESTDIR install installed nothing"
while read -r f; do
   case $f in
   "$stage"/usr/*) [ -e "$f" ] || fail "$f is named but not there" ;;
   *) fail "the DESTDIR install wrote outside it: $f" ;;
   esac
done <"$work/staged"
for f in "$command_dir/tolvane" "$program_dir/tolvane" "$data_dir/data.dat"; do
   [ -f "$stage/usr/$f" ] || fail "the DESTDIR install lacks /usr/$f"
done
status=0
(cd / && unset DISPLAY && exec "$stage/usr/$command_dir/tolvane") >"$work/staged.log" 2>&1 || status=$?
{ [ "$status" -eq 1 ] && grep -q "Error initializing graphic mode." "$work/staged.log"; } ||
   fail "the staged launcher did not reach the graphics mode (status $status): $(cat "$work/staged.log")"
echo "launcher_test: installed into a prefix and with DESTDIR, checked and started"
