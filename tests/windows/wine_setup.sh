#!/bin/sh
# wine_setup.sh ZIP FOLDER WINE: the Wine tests' fixture. Unpacks the Windows
# package into FOLDER/package and makes the Wine prefix FOLDER/prefix once
# (kept between runs; about 10 s to make). No display is used.
set -eu
zip=$1 folder=$2 wine=$3
if [ ! -f "$zip" ]; then
  echo "wine_setup: $zip is missing: run make windows first" >&2
  exit 1
fi
rm -rf "$folder/package"
mkdir -p "$folder/package"
(cd "$folder/package" && cmake -E tar xf "$zip")

prefix=$folder/prefix
export WINEPREFIX="$prefix" WINEDEBUG=-all
# No Mono or Gecko: their installers would ask on the first start.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
server=$(dirname "$wine")/wineserver64
[ -x "$server" ] || server=$(dirname "$wine")/wineserver
if [ ! -f "$prefix/tolvane-ready-2" ]; then
  rm -rf "$prefix"
  "$wine" wineboot -i >/dev/null 2>&1
  # Direct3D without its command-stream thread, which spins on a whole core
  # waiting for work: the tests run beside others on two cores.
  "$wine" reg add 'HKCU\Software\Wine\Direct3D' /v csmt /t REG_DWORD /d 0 /f >/dev/null 2>&1
  # A program that faults ends with its exception's status, as on a Windows
  # without a debugger, instead of waiting for Wine's own debugger.
  "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d '' /f >/dev/null 2>&1
  "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 1 /f >/dev/null 2>&1
  "$server" -w
  touch "$prefix/tolvane-ready-2"
fi
