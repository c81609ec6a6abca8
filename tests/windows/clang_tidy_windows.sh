#!/bin/sh
# clang_tidy_windows.sh RUN_CLANG_TIDY WINDOWS_BUILD SOURCE: the Windows files
# of platform/ under the game's clang-tidy checks, from the Windows build's
# compile_commands.json. clang takes mingw-w64's target from the compiler's
# name there, and the C++ library's headers from that compiler's own search
# list (only those: gcc's own headers are not clang's).
set -eu
tidy=$1 build=$2 source=$3
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json (make windows)"; exit 1; }
compiler=$(sed -n 's/^ *"command": "\([^ ]*g++\) .*/\1/p' "$build/compile_commands.json" | head -1)
[ -n "$compiler" ] || { echo "no C++ compiler named in $build/compile_commands.json"; exit 1; }
set --
for dir in $("$compiler" -xc++ -E -v - </dev/null 2>&1 |
  sed -n '/^#include <...> search starts here:/,/^End of search list./s/^ \(.*\/c++.*\)/\1/p'); do
  set -- "$@" "-extra-arg=-isystem$dir"
done
exec "$tidy" -quiet -p "$build" -extra-arg=-Wno-unknown-warning-option "$@" \
  "^$source/platform/win/[^/]*\.cpp$"
