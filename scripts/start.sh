#!/usr/bin/env bash
# Builds Velmora and starts it. Its data lives in build/bin/data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
exec "$root/build/bin/velmora" "$@"
