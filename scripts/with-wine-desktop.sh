#!/usr/bin/env bash
# Runs a command with a Windows desktop under Wine: a private X display (Xvfb) with openbox as its window manager
# (without one, Wine waits two seconds on every hide), and the Wine prefix PREFIX, created on first use, whose
# server runs until the command ends. The command sees DISPLAY, WINEPREFIX and VELMORA_WINE (the wine program).
# `with-wine-desktop.sh PREFIX [--dpi=N] COMMAND...`; --dpi sets the prefix's screen resolution first.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: with-wine-desktop.sh PREFIX [--dpi=N] COMMAND..." >&2; exit 2; }
prefix=$(realpath -m "$1")
shift
dpi=96
if [[ "$1" == --dpi=* ]]; then dpi=${1#--dpi=}; shift; fi

find_tool() {
  command -v "$1" 2>/dev/null || { [ -x "/usr/lib/wine/$1" ] && echo "/usr/lib/wine/$1"; } ||
    { echo "$1 not found: install it (scripts/install-deps.sh)" >&2; exit 127; }
}
wine=$(find_tool wine64)
wineserver=$(find_tool wineserver)
for tool in Xvfb openbox xdotool xwininfo; do find_tool "$tool" >/dev/null; done

scratch=$(mktemp -d)
pids=()
cleanup() {
  WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1600x1000x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 number <&"$displayfd" || { echo "Xvfb did not start" >&2; cat "$scratch/xvfb.log" >&2; exit 1; }
export DISPLAY=":$number"
HOME=$scratch openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
pids+=($!)

export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all VELMORA_WINE=$wine
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
mkdir -p "$prefix"
"$wineserver" -p
"$wine" wineboot --init </dev/null >/dev/null 2>&1
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
"$@"
