#!/usr/bin/env bash
# Measures the built program in its own web view (under Xvfb) and the built UI in Chromium, and prints
# one table. Run after ./scripts/build.sh; arguments go to ui/bench/program-bench.ts (sizes, --only=…).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/node-env.sh"
export VELMORA_BIN="${VELMORA_BIN:-$root/build/bin/velmora}"
cd "$root/ui"
exec "$root/scripts/with-display.sh" node_modules/.bin/vite-node bench/program-bench.ts "$@"
