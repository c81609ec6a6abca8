# shellcheck shell=sh
# title-and-esc.sh: the installed game started from a folder of its own, its
# title screen seen and one Esc that ends it with status 0, for
# debian/tests/title-and-esc and tests/install/check_installed.sh. They
# source it after xvfb.sh (the display, and within) and define fail MESSAGE,
# which must not return.
#
# game_start FOLDER HOME LOG COMMAND...: runs COMMAND in the background from
# FOLDER with HOME, its output in LOG; sets game_pid.
game_start() {
   game_folder=$1
   game_home=$2
   game_log=$3
   shift 3
   (cd -- "$game_folder" && HOME=$game_home exec "$@") >"$game_log" 2>&1 &
   game_pid=$!
}

# game_ended: the game is gone, or a zombie not yet reaped.
game_ended() {
   ! kill -0 "$game_pid" 2>/dev/null || [ "$(cut -d ' ' -f 3 "/proc/$game_pid/stat" 2>/dev/null)" = Z ]
}

game_window_or_end() {
   window=$(xdotool search --name '^Tolvane$' 2>/dev/null | head -n 1) || true
   [ -n "$window" ] || game_ended
}

# game_window SECONDS: waits that long at most for the window named Tolvane
# and sets window.
game_window() {
   window=""
   within "$1" game_window_or_end || fail "no window named Tolvane within $1 s"
   [ -n "$window" ] || fail "the game ended before its window showed"
}

# The title screen: the light blue panel (137, 190, 234) at (240, 326), below
# the title picture's cards, and its dark blue rim (27, 79, 130) on the
# panel's left edge at (231, 240); the palette has 6 bits a channel, so a few
# units either way. The first frames may not be on the screen yet.
title_pixel() { # title_pixel X Y: the picture's pixel there, as "srgb(r,g,b)"
   convert "$title_png" -format "%[pixel:p{$1,$2}]" info: 2>/dev/null
}
near() { # near X Y R G B: the picture's pixel there is about that colour
   title_pixel "$1" "$2" | tr -c '0-9\n' ' ' | awk -v r="$3" -v g="$4" -v b="$5" '
      function off(a, e) { return a > e ? a - e : e - a }
      { exit !(NF == 3 && off($1, r) <= 4 && off($2, g) <= 4 && off($3, b) <= 4) }'
}
title_shown() {
   import -window "$window" "$title_png" 2>/dev/null &&
      [ "$(identify -format '%w %h' "$title_png" 2>/dev/null)" = "640 480" ] &&
      near 240 326 137 190 234 && near 231 240 27 79 130
}

# game_title PNG: waits a minute at most for the title screen in a 640 x 480
# window; its last picture stays in PNG.
game_title() {
   title_png=$1
   within 60 title_shown || fail "the title screen did not show: the window is \
$(identify -format '%w x %h' "$title_png" 2>/dev/null), $(title_pixel 240 326) at (240, 326), \
$(title_pixel 231 240) at (231, 240)"
}

# game_esc: one Esc, with the pointer over the window so that the key reaches
# it; the game must end within a minute, with status 0.
game_esc() {
   xdotool mousemove --window "$window" 100 200 key Escape
   within 60 game_ended || fail "Esc did not end the game"
   game_status=0
   wait "$game_pid" || game_status=$?
   game_pid=""
   [ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
}
