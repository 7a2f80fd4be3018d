#!/usr/bin/env bash
# Rewrites the sources in the style the tests check: in the UI, comments as // (ESLint's fix) and Prettier;
# clang-format over the host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/node-env.sh"
(cd "$root/ui" && npx eslint --fix . && npm run --silent format)
find "$root/host" \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 "$(command -v clang-format-14 || command -v clang-format)" -i
