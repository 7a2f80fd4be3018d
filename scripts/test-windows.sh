#!/usr/bin/env bash
# Cross-builds the command library, the Windows shell (velmora.exe, when the WebView2 SDK was restored, and its
# zip and installer) and their tests for Windows with MinGW-w64 into build-windows/ and runs them with CTest under
# Wine: the command tests with the prefix build-windows/wine-prefix and no display, the shell's and the
# installer's on a display of their own (scripts/with-wine-desktop.sh, prefix build-windows/wine-desktop). The
# Wine servers and every program left in the prefixes are stopped at the end, whatever the outcome. Arguments go
# to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Wine runs x86-64 Windows programs only on an x86-64 machine; anywhere else these suites cannot run at all.
if [ "$(uname -m)" != x86_64 ]; then
  echo "This machine ($(uname -m)) cannot run x86-64 Windows programs: the Windows suites are skipped." >&2
  exit 0
fi
build="$root/build-windows"
"$root/scripts/install-deps.sh"
# The Windows shell embeds the UI bundle as the GTK one does, and its tests run on Node.js.
source "$root/scripts/node-env.sh"
(cd "$root/ui" && { [ -d node_modules ] && [ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund; })
for tool in x86_64-w64-mingw32-g++-posix; do
  command -v "$tool" >/dev/null || { echo "$tool not found: install g++-mingw-w64-x86-64 (scripts/install-deps.sh)" >&2; exit 127; }
done
trap '"$root/scripts/wine-run.sh" "$build/wine-prefix" --stop || true' EXIT
"$root/scripts/wine-run.sh" "$build/wine-prefix" --keep-server
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGW64Toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
# A test program that Wine fails to start (seen once in many runs: no output, 0.01 s) gets one more try; a test
# that fails on its own fails both times.
ctest --test-dir "$build" --output-on-failure --repeat until-pass:2 -j "$(( $(nproc) > 4 ? 4 : $(nproc) ))" "$@"
