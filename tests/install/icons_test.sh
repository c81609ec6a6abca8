#!/bin/sh
# icons_test.sh: the drawn icons in BUILD/icons: each PNG square at its size
# with clear corners and the red heart in the middle, the SVG readable at its
# size showing the same, the window icons' data valid C++ with every size, and
# the Windows icon holding the sizes of ICO_SIZES (comma-separated), each
# pixel for pixel its PNG as icoutils' icotool takes it out.
# The SVG is drawn by librsvg's rsvg-convert, as desktops draw SVG icons.
# Usage: icons_test.sh BUILD CXX RSVG-CONVERT ICO_SIZES SIZE...
set -eu
build=$1 cxx=$2 rsvg=$3 ico_sizes=$4
shift 4
dir="$build/icons"
fail() {
   echo "icons_test: $*" >&2
   exit 1
}

# "W H corner corner middle": the size, the alpha of two opposite corners and
# whether the middle pixel is opaque red.
look() {
   convert "$1" -format "%w %h %[fx:p{0,0}.a] %[fx:p{w-1,h-1}.a] %[fx:p{int(w/2),int(h/2)}.a == 1 && p{int(w/2),int(h/2)}.r > 0.6 && p{int(w/2),int(h/2)}.g < 0.4 && p{int(w/2),int(h/2)}.b < 0.4]" info:
}

for size in "$@"; do
   icon="$dir/$size/tolvane.png"
   [ -f "$icon" ] || fail "no $icon"
   [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG file"
   [ "$(look "$icon")" = "$size $size 0 0 1" ] || fail "$icon: $(look "$icon")"
done

svg="$dir/tolvane.svg"
grep -q '<svg' "$svg" || fail "$svg is not SVG"
drawn=$(mktemp)
trap 'rm -f "$drawn"' EXIT
"$rsvg" -w 256 -h 256 -f png -o "$drawn" "$svg" || fail "$svg: rsvg-convert cannot draw it"
[ "$(look "$drawn")" = "256 256 0 0 1" ] || fail "$svg drawn by rsvg-convert: $(look "$drawn")"

# The window icons' data: valid C++, with every size in it.
header="$dir/tolvane_window_icons.h"
items=0
for size in "$@"; do
   items=$((items + 2 + size * size))
done
printf '#include "%s"\nstatic_assert(sizeof tolvane_window_icons / sizeof tolvane_window_icons[0] == %d, "sizes");\n' \
   "$header" "$items" | "$cxx" -x c++ -fsyntax-only -Wall -Wextra -Werror -Wno-unused-variable - ||
   fail "$header does not compile or lacks a size"

ico="$dir/tolvane.ico"
listed=$(icotool -l "$ico" | sed -n 's/.*--width=\([0-9]*\) --height=\1 --bit-depth=32 .*/\1/p' | tr '\n' ',')
[ "$listed" = "$ico_sizes," ] || fail "$ico holds the 32-bit sizes '$listed', not '$ico_sizes'"
out="$drawn.ico"
mkdir "$out"
trap 'rm -rf "$drawn" "$out"' EXIT
icotool -x -o "$out" "$ico" || fail "icotool cannot take $ico apart"
for size in $(echo "$ico_sizes" | tr ',' ' '); do
   differ=$(compare -metric AE "$out"/tolvane_*_"${size}x${size}x32.png" "$dir/$size/tolvane.png" null: 2>&1) || true
   [ "$differ" = 0 ] || fail "the $size px image of $ico differs from its PNG in $differ pixels"
done
echo "icons_test: $# sizes, the SVG, the window icons and the Windows icon"
