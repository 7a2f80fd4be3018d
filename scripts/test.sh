#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite through CTest:
# host unit tests, UI unit tests, browser tests in Chromium and tests of the real program under Xvfb; then the
# host's command tests again, cross-built for Windows and run under Wine (scripts/test-windows.sh).
# VELMORA_LONG=1 runs the long variants of the randomised and crash tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
source "$root/scripts/node-env.sh"
status=0
ctest --test-dir "$root/build" --output-on-failure -j "$(( $(nproc) > 4 ? 4 : $(nproc) ))" "$@" || status=$?
"$root/scripts/test-windows.sh" "$@" || status=$?
exit $status
