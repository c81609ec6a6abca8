#!/bin/sh
# launcher_test.sh: installs the build into a prefix with a space in its name,
# checks what lands there and starts the installed launcher from an unrelated
# folder under Xvfb: the title screen shows and Esc ends the game with status 0.
# Usage: launcher_test.sh BUILD_DIR WORK_DIR DESKTOP_FILE_VALIDATE
set -eu
build=$1
work=$2
validate=$3

fail() {
   echo "launcher_test: $*" >&2
   exit 1
}

xvfb_pid=""
game_pid=""
cleanup() {
   [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
   [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 1' INT TERM

rm -rf -- "$work"
mkdir -p -- "$work"
prefix="$work/install prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed"

# The layout: the game and its archive side by side, the launcher on the PATH's side.
for f in libexec/tolvane/tolvane libexec/tolvane/data.dat bin/tolvane; do
   [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/tolvane" ] || fail "the launcher is not executable"
cmp -s "$build/data.dat" "$prefix/libexec/tolvane/data.dat" || fail "installed data.dat differs from the build's"

# The desktop entry: valid without a single complaint, and naming the game.
entry="$prefix/share/applications/tolvane.desktop"
[ -f "$entry" ] || fail "the desktop entry is not installed"
complaints=$("$validate" "$entry" 2>&1) || fail "desktop-file-validate rejects the entry: $complaints"
[ -z "$complaints" ] || fail "desktop-file-validate: $complaints"
for line in "Name=Tolvane" "Exec=tolvane" "Icon=tolvane" "Categories=Game;CardGame;" "Type=Application"; do
   grep -qx -- "$line" "$entry" || fail "the desktop entry lacks $line"
done

# The icons: square PNG files of their folder's size, the game's mark (a card
# back and the Ace of hearts) on a transparent ground: clear corners, a red
# heart in the middle.
for size in 48 32; do
   icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tolvane.png"
   [ -f "$icon" ] || fail "no ${size} x ${size} icon"
   [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG file"
   [ "$(identify -format '%m %w %h' "$icon")" = "PNG $size $size" ] || fail "$icon is not $size x $size"
   half=$((size / 2))
   look=$(convert "$icon" -format "%[fx:p{0,0}.a] %[fx:p{$((size - 1)),$((size - 1))}.a] %[fx:p{$half,$half}.a == 1 && p{$half,$half}.r > 0.6 && p{$half,$half}.g < 0.4 && p{$half,$half}.b < 0.4]" info:)
   [ "$look" = "0 0 1" ] || fail "$icon does not show the card face on a clear ground ($look)"
done

# Through a link from another folder the launcher still finds the game's
# folder: without a display the game gets past loading data.dat and stops at
# the graphics mode.
links="$work/links"
mkdir -p -- "$links"
ln -s -- "$prefix/bin/tolvane" "$links/tolvane"
status=0
(cd / && unset DISPLAY && exec "$links/tolvane") >"$work/link.log" 2>&1 || status=$?
[ "$status" -eq 1 ] && grep -q "Error initializing graphic mode." "$work/link.log" ||
   fail "the linked launcher did not reach the graphics mode (status $status): $(cat "$work/link.log")"

# The launcher from an unrelated folder, on a display of its own.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
tries=0
until [ -s "$work/display" ]; do
   tries=$((tries + 1))
   [ "$tries" -le 100 ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
   sleep 0.1
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY

elsewhere="$work/some other folder"
mkdir -p -- "$elsewhere"
(cd -- "$elsewhere" && exec "$prefix/bin/tolvane") >"$work/game.log" 2>&1 &
game_pid=$!

window=$(timeout 30 xdotool search --sync --name '^Tolvane$' | head -n 1) || true
[ -n "$window" ] || fail "no window named Tolvane: $(cat "$work/game.log")"
# The library opens its window small and then sets the mode's size.
tries=0
while :; do
   geometry=$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ')
   [ "$geometry" = "WIDTH=640 HEIGHT=480 " ] && break
   tries=$((tries + 1))
   [ "$tries" -le 50 ] || fail "the window is not 640 x 480: $geometry"
   sleep 0.2
done

# The title screen: the light blue panel (137, 190, 234) at (240, 326), below
# the title picture's cards, and its dark blue rim (27, 79, 130) on the panel's
# left edge at (231, 240). The palette has 6 bits a channel, so a few units of
# difference are allowed. The first frames may not be on the screen yet.
near() { # near R G B  <- "srgb(r,g,b)" on stdin
   tr -c '0-9\n' ' ' | awk -v r="$1" -v g="$2" -v b="$3" '
      function off(a, e) { return a > e ? a - e : e - a }
      { exit !(off($1, r) <= 4 && off($2, g) <= 4 && off($3, b) <= 4) }'
}
seen=""
tries=0
while [ "$tries" -lt 50 ]; do
   import -window "$window" "$work/title.png" 2>/dev/null || true
   if [ -f "$work/title.png" ] &&
      convert "$work/title.png" -format '%[pixel:p{240,326}]' info: | near 137 190 234 &&
      convert "$work/title.png" -format '%[pixel:p{231,240}]' info: | near 27 79 130; then
      seen=1
      break
   fi
   tries=$((tries + 1))
   sleep 0.2
done
[ -n "$seen" ] || fail "the title panel is not on the screen"

# Esc, with the pointer over the window so that the key reaches it.
xdotool mousemove --window "$window" 100 200
sleep 0.1
xdotool key Escape
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$work/game.log")"
echo "launcher_test: installed, started from elsewhere, title shown, Esc ended with 0"
