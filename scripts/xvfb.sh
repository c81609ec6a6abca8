# shellcheck shell=sh
# xvfb.sh: a display of its own, and the one bounded wait, for the shell
# scripts that start the game under Xvfb (scripts/screenshots,
# debian/tests/title-and-esc, tests/install/check_installed.sh,
# tests/e2e_archives/damaged_archives.sh, and bench/run.py through sh); they
# source it. The C++ tests start theirs in
# tests/e2e/session_display.cpp.
#
# within SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds (status 0) or SECONDS have passed (status 1).
within() {
   within_deadline=$(($(date +%s) + $1))
   shift
   until "$@"; do
      [ "$(date +%s)" -lt "$within_deadline" ] || return 1
      sleep 0.1
   done
}

#
# start_xvfb WORK SCREEN: starts Xvfb on a free display with one screen of
# SCREEN (WIDTHxHEIGHTxDEPTH). Xvfb picks the display and writes its number
# to the descriptor it is given, here WORK/display; its messages go to
# WORK/xvfb.log. Sets xvfb_pid and exports DISPLAY; returns 1 when no number
# came within a minute. -noreset: a server that resets when its last client
# leaves refuses the next one's connection now and then.
start_xvfb() {
   Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp -noreset 3>"$1/display" 2>"$1/xvfb.log" &
   # For the script that sources this file.
   # shellcheck disable=SC2034
   xvfb_pid=$!
   within 60 test -s "$1/display" || return 1
   DISPLAY=":$(cat "$1/display")"
   export DISPLAY
}
