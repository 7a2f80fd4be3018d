#!/usr/bin/env bash
# Runs a Windows program under Wine with the given prefix, headless: no display, no desktop integration, no
# download prompts. `wine-run.sh PREFIX --keep-server` starts the prefix's Wine server and services for good (the
# server would otherwise end a few seconds after its last program, and a program starting just then loses its
# connection);
# `wine-run.sh PREFIX --stop` ends that server and every program still in the prefix.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: wine-run.sh PREFIX PROGRAM [ARGUMENT...] | PREFIX --keep-server | PREFIX --stop" >&2; exit 2; }
prefix=$(realpath -m "$1")  # Wine takes only an absolute prefix
shift

find_tool() {
  command -v "$1" 2>/dev/null || { [ -x "/usr/lib/wine/$1" ] && echo "/usr/lib/wine/$1"; } ||
    { echo "$1 not found: install wine64 (scripts/install-deps.sh)" >&2; exit 127; }
}

export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers, no menu entries on the build machine's desktop.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

if [ "$1" = --keep-server ]; then
  mkdir -p "$prefix"
  "$(find_tool wineserver)" -p
  # Creates the prefix on first use and starts Wine's own services now, with nowhere to write: started later by a
  # test program, they would inherit its output and keep CTest waiting for them to end.
  "$(find_tool wine64)" wineboot --init </dev/null >/dev/null 2>&1
  exit 0
fi
if [ "$1" = --stop ]; then
  [ -d "$prefix" ] || exit 0
  exec "$(find_tool wineserver)" -k
fi
exec "$(find_tool wine64)" "$@"
