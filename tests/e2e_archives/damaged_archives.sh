#!/bin/bash
# damaged_archives.sh: runs the real game on 300 damaged copies of data.dat,
# each in its own directory under its own Xvfb. Every run must either come
# up (its window appears; Esc then ends it with status 0) or exit 1 with
# "Error Loading data.dat" shown; a signal, another status or a hang fails.
# Messages go to the tests' stand-in xmessage (tests/support/stand_in).
# Usage: damaged_archives.sh GAME DAMAGE_TOOL DATA_DAT PASSWORD [WORKERS]
set -u

game=$(realpath "$1") damage=$(realpath "$2") archive=$(realpath "$3") password=$4 workers=${5:-8}
here=$(dirname -- "$(realpath "$0")")
stand_in="$here/../support/stand_in"
# shellcheck source=scripts/xvfb.sh
. "$here/../../scripts/xvfb.sh"
for tool in Xvfb xdotool timeout; do
  command -v "$tool" >/dev/null || { echo "damaged_archives: $tool is missing"; exit 1; }
done

work=$(mktemp -d /tmp/tolvane-archives.XXXXXX)
xvfb_pids=()
cleanup() {
  for pid in "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/copies" "$work/runs" "$work/results"
"$damage" "$archive" "$password" "$work/copies" || exit 1

# Whether run_one's game (its pid, on its display) has shown its window, which
# it then sets, or has ended.
shown_or_ended() {
  window=$(DISPLAY="$display" xdotool search --onlyvisible --name '^Tolvane$' 2>/dev/null | head -n 1)
  [ -n "$window" ] || ! kill -0 "$pid" 2>/dev/null
}

# One copy through the game. Prints: NAME OUTCOME DETAIL.
run_one() {
  local copy=$1 display=$2
  local name
  name=$(basename "$copy" .dat)
  local dir=$work/runs/$name
  mkdir -p "$dir"
  cp "$copy" "$dir/data.dat"
  # The message window returns at once.
  : >"$dir/xmessage-go"
  (cd "$dir" && PATH="$stand_in:$PATH" DISPLAY="$display" exec timeout -s KILL 120 "$game") \
    >"$dir/out.log" 2>&1 &
  local pid=$! window="" status
  # Wait for the window or for the end, whichever comes first (the game is
  # killed after two minutes).
  within 180 shown_or_ended || true
  if [ -n "$window" ]; then
    # The pointer on its window (keys go to the window under it), then Esc.
    DISPLAY="$display" xdotool mousemove --window "$window" 600 20 key Escape 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
  status=$?
  if [ -n "$window" ] && [ "$status" -eq 0 ]; then
    echo "$name up"
    rm -rf "$dir"
  elif [ "$status" -eq 1 ] && grep -qx '\[Error Loading data.dat' "$dir/xmessage-args" 2>/dev/null; then
    echo "$name refused"
    rm -rf "$dir"
  elif [ "$status" -eq 137 ]; then
    echo "$name FAILED hung (killed after 120 s, window: ${window:-none})"
  elif [ "$status" -gt 128 ]; then
    echo "$name FAILED signal $((status - 128))"
  else
    echo "$name FAILED status $status, window: ${window:-none}, message: $(tr '\n' ' ' <"$dir/xmessage-args" 2>/dev/null)"
  fi
  # A failed run keeps its directory; its output is shown with the result.
  [ -d "$dir" ] && sed 's/^/    /' "$dir/out.log" | head -n 20
}

# One Xvfb per worker, so that each game is alone on its display and gets
# the keyboard.
displays=()
for id in $(seq 0 $((workers - 1))); do
  mkdir -p "$work/x$id"
  start_xvfb "$work/x$id" 800x600x24 || { echo "damaged_archives: Xvfb did not start"; exit 1; }
  xvfb_pids+=("$xvfb_pid")
  displays+=("$DISPLAY")
done

worker() {
  local id=$1 display=${displays[$1]} i=0
  for copy in "$work"/copies/*.dat; do
    if [ $((i % workers)) -eq "$id" ]; then
      run_one "$copy" "$display"
    fi
    i=$((i + 1))
  done >"$work/results/$id"
}

worker_pids=()
for id in $(seq 0 $((workers - 1))); do
  worker "$id" 2>/dev/null &  # the shell's own notes of crashed runs
  worker_pids+=($!)
done
wait "${worker_pids[@]}"

cat "$work"/results/* >"$work/all"
total=$(wc -l <"$work/all")
up=$(grep -c ' up$' "$work/all")
refused=$(grep -c ' refused$' "$work/all")
failed=$(grep -c ' FAILED ' "$work/all")
grep ' FAILED ' "$work/all" | sort
echo "damaged archives: $total runs: $up came up and quit on Esc, $refused refused with the message, $failed failed"
[ "$total" -eq 300 ] && [ "$failed" -eq 0 ]
