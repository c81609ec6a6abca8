#!/bin/sh
# check_installed.sh: checks an installed game as a user and a distribution
# meet it: every file in its place, the desktop entry, metainfo and man page
# without a complaint from their checkers, the icons at their sizes; then the
# launcher, started from an unrelated folder under its own Xvfb, shows the
# title screen in a window of class "tolvane" with its own icon (WM_HINTS, and
# _NET_WM_ICON at every size, pixel for pixel the PNG icons) that names its
# process and machine, Esc ends it with status 0, and nothing was written
# anywhere.
# Usage: check_installed.sh WORK ROOT COMMAND PROGRAM DATA SHARE DOC ID SIZES [DATA_DAT]
#   WORK      scratch folder of this check
#   ROOT      the folder everything was installed into (nothing in it may change)
#   COMMAND   the launcher, PROGRAM the game, DATA the folder of data.dat,
#   SHARE     the share folder, DOC the documentation folder: all absolute
#   ID        the desktop entry's and metainfo's id
#   SIZES     the icon sizes, separated by spaces
#   DATA_DAT  the build's data.dat, which the installed one must equal
set -eu
work=$1
root=$2
command=$3
program=$4
data=$5
share=$6
doc=$7
id=$8
sizes=$9
built_data=${10:-}
scripts="$(dirname -- "$0")/../../scripts"
# shellcheck source=scripts/xvfb.sh
. "$scripts/xvfb.sh"
# shellcheck source=scripts/title-and-esc.sh
. "$scripts/title-and-esc.sh"

fail() {
   echo "check_installed: $*" >&2
   [ ! -f "$work/game.log" ] || tail -n 40 "$work/game.log" | sed 's/^/game: /' >&2
   exit 1
}

xvfb_pid=""
game_pid=""
window=""
cleanup() {
   if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
   if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM

mkdir -p -- "$work"

# The files, where the layout puts them.
{ [ -f "$command" ] && [ -x "$command" ]; } || fail "the launcher $command is not installed or not executable"
{ [ -f "$program" ] && [ -x "$program" ]; } || fail "the game $program is not installed or not executable"
[ "$(head -c 4 "$program" | od -An -c | tr -d ' ')" = "177ELF" ] || fail "$program is not a program"
[ -f "$data/data.dat" ] || fail "data.dat is not in $data"
[ -z "$built_data" ] || cmp -s "$built_data" "$data/data.dat" || fail "installed data.dat differs from the build's"
for f in LICENSE COPYING.fonts; do
   [ -s "$doc/$f" ] || fail "$f is not in $doc"
done
grep -q "zlib\|This software is provided 'as-is'" "$doc/LICENSE" || fail "LICENSE is not the zlib licence"
grep -q "Bitstream Vera" "$doc/COPYING.fonts" || fail "COPYING.fonts lacks the DejaVu licence"

# The desktop entry: valid without a single complaint, naming the game and
# the window class the game sets.
entry="$share/applications/$id.desktop"
[ -f "$entry" ] || fail "the desktop entry $entry is not installed"
complaints=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects the entry: $complaints"
[ -z "$complaints" ] || fail "desktop-file-validate: $complaints"
for line in "Name=Tolvane" "Exec=tolvane" "Icon=tolvane" "Categories=Game;CardGame;" \
   "Type=Application" "StartupWMClass=tolvane"; do
   grep -qx -- "$line" "$entry" || fail "the desktop entry lacks $line"
done
grep -q '^Keywords=..*;$' "$entry" || fail "the desktop entry has no Keywords"

# The metainfo, as AppStream's own checker sees it.
metainfo="$share/metainfo/$id.metainfo.xml"
[ -f "$metainfo" ] || fail "the metainfo $metainfo is not installed"
verdict=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli rejects the metainfo: $verdict"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
   fail "the metainfo does not launch $id.desktop"

# The man page, shown by man without a warning.
page=""
for f in "$share/man/man6/tolvane.6" "$share/man/man6/tolvane.6.gz"; do
   if [ -f "$f" ]; then
      page=$f
      break
   fi
done
[ -n "$page" ] || fail "no man page in $share/man/man6"
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) ||
   fail "man cannot show $page: $warnings"
[ -z "$warnings" ] || fail "man warns about $page: $warnings"

# The icons: a PNG file of each size in its own hicolor folder, not blank,
# and the SVG.
for size in $sizes; do
   icon="$share/icons/hicolor/${size}x${size}/apps/tolvane.png"
   [ -f "$icon" ] || fail "no ${size} x ${size} icon"
   [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG file"
   [ "$(identify -format '%m %w %h' "$icon")" = "PNG $size $size" ] || fail "$icon is not $size x $size"
   [ "$(convert "$icon" -format '%[fx:maxima.a > 0.99]' info:)" = 1 ] || fail "$icon is blank"
done

svg="$share/icons/hicolor/scalable/apps/tolvane.svg"
grep -q '<svg' "$svg" 2>/dev/null || fail "no scalable icon $svg"

# Nothing may be written while the game runs: not into the installed tree,
# the folder it is started from or the home folder.
home="$work/home"
elsewhere="$work/some other folder"
rm -rf -- "$home" "$elsewhere"
mkdir -p -- "$home" "$elsewhere"
marker="$work/before-start"
touch -- "$marker"
# Past the marker's second, so that whatever is written from now on is newer
# on any file system.
later_than_marker() { [ "$(date +%s)" -gt "$(stat -c %Y -- "$marker")" ]; }
within 5 later_than_marker || fail "the clock does not move"

# Through a link from another folder the launcher still finds the game's
# folder: without a display the game gets past loading data.dat and stops at
# the graphics mode.
links="$work/links"
rm -rf -- "$links"
mkdir -p -- "$links"
ln -s -- "$command" "$links/tolvane"
status=0
(cd -- "$elsewhere" && unset DISPLAY && HOME=$home exec "$links/tolvane") >"$work/link.log" 2>&1 || status=$?
{ [ "$status" -eq 1 ] && grep -q "Error initializing graphic mode." "$work/link.log"; } ||
   fail "the linked launcher did not reach the graphics mode (status $status): $(cat "$work/link.log")"

# The launcher from an unrelated folder, on a display of its own.
start_xvfb "$work" 800x600x24 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

game_start "$elsewhere" "$home" "$work/game.log" "$command"
game_window 60
game_title "$work/title.png"

# The desktop matches the window to its entry by its class, and shows the
# icon the window carries.
class=$(xprop -id "$window" WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "tolvane", "tolvane"' ] || fail "the window's class is not tolvane: $class"
hints=$(xprop -id "$window" WM_HINTS)
case $hints in
*"bitmap id # to use for icon"*"bitmap id # of mask for icon"*) ;;
*) fail "the window carries no icon: $hints" ;;
esac
# A desktop can offer to end a game that stops answering: the window names
# its process (the launcher's, which execs the game) and this machine.
window_pid=$(xprop -id "$window" _NET_WM_PID)
[ "$window_pid" = "_NET_WM_PID(CARDINAL) = $game_pid" ] || fail "the window names another process: $window_pid, not $game_pid"
machine=$(xprop -id "$window" WM_CLIENT_MACHINE)
[ "$machine" = "WM_CLIENT_MACHINE(STRING) = \"$(uname -n)\"" ] || fail "the window names another machine: $machine"
# Taskbars and window switchers read _NET_WM_ICON: every size of the PNG
# icons, pixel for pixel the same.
xprop -len 4000000 -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$work/net_wm_icon.txt"
for size in $sizes; do
   convert "$share/icons/hicolor/${size}x${size}/apps/tolvane.png" -depth 8 "RGBA:$work/icon-$size.rgba"
done
# shellcheck disable=SC2086
problem=$(python3 - "$work" $sizes 2>&1 <<'EOF_ICONS'
import sys

work, sizes = sys.argv[1], [int(s) for s in sys.argv[2:]]
text = open(work + "/net_wm_icon.txt").read()
if "=" not in text:
    sys.exit("no _NET_WM_ICON: " + text.strip())
items = [int(n) for n in text.split("=", 1)[1].replace(",", " ").split()]
icons, at = {}, 0
while at + 2 <= len(items):
    w, h = items[at], items[at + 1]
    icons[(w, h)] = items[at + 2 : at + 2 + w * h]
    at += 2 + w * h
for size in sizes:
    pixels = icons.get((size, size))
    if pixels is None or len(pixels) != size * size:
        sys.exit("no %d x %d icon in _NET_WM_ICON (sizes: %s)" % (size, size, sorted(icons)))
    png = open("%s/icon-%d.rgba" % (work, size), "rb").read()
    for i, argb in enumerate(pixels):
        r, g, b, a = png[4 * i : 4 * i + 4]
        got = ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24)
        if got[3] != a or (a > 0 and got[:3] != (r, g, b)):
            sys.exit("%d x %d icon: pixel %d, %d is %s, the PNG's %s"
                     % (size, size, i % size, i // size, got, (r, g, b, a)))
EOF_ICONS
) || fail "the window's _NET_WM_ICON is not the icons': $problem"

game_esc

written=$(find "$root" "$elsewhere" "$home" -newer "$marker" ! -path "$elsewhere" ! -path "$home" -print)
[ -z "$written" ] || fail "the game wrote: $written"
for folder in "$home" "$elsewhere"; do
   [ -z "$(ls -A -- "$folder")" ] || fail "the game left files in $folder: $(ls -A -- "$folder")"
done
echo "check_installed: $command started from elsewhere, title shown, class tolvane with its icon, Esc ended with 0, nothing written"
