#!/usr/bin/env bash
# Runs a Windows program under Wine with the given prefix, headless: no display, no desktop integration, no
# download prompts. `wine-run.sh PREFIX --stop` ends that prefix's Wine server and every program still in it.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: wine-run.sh PREFIX PROGRAM [ARGUMENT...] | PREFIX --stop" >&2; exit 2; }
prefix=$1
shift

find_tool() {
  command -v "$1" 2>/dev/null || { [ -x "/usr/lib/wine/$1" ] && echo "/usr/lib/wine/$1"; } ||
    { echo "$1 not found: install wine64 (scripts/install-deps.sh)" >&2; exit 127; }
}

export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers, no menu entries on the build machine's desktop.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

if [ "$1" = --stop ]; then
  [ -d "$prefix" ] || exit 0
  exec "$(find_tool wineserver)" -k
fi
exec "$(find_tool wine64)" "$@"
