#!/usr/bin/env bash
# Makes the Debian package of a build, checks it as Debian would (lintian, then the AppStream metadata and the
# desktop entry it holds), unpacks it into a throwaway root and runs the program installed there as an
# unprivileged user (ui/e2e/package/installed.package.ts). Usage: test-package.sh BUILD_FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps lintian appstreamcli desktop-file-validate setpriv dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch" # the unprivileged user reaches the unpacked program through it

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/package" >/dev/null
deb=$(echo "$scratch"/package/velmora_*.deb)
status=0
report=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) || status=$?
echo "lintian:"
grep -v 'running with root privileges' <<<"$report" || true
[ "$status" -eq 0 ] || { echo "lintian finds errors or warnings in the package" >&2; exit 1; }

dpkg-deb -x "$deb" "$scratch/root"
appstreamcli validate-tree --no-net --explain "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/org.velmora.Velmora.desktop"

source "$root/scripts/node-env.sh"
export VELMORA_PACKAGE_ROOT=$scratch/root VELMORA_BIN=$build/bin/velmora
VELMORA_PACKAGE_VERSION=$(dpkg-deb -f "$deb" Version)
export VELMORA_PACKAGE_VERSION
cd "$root/ui"
"$root/scripts/with-display.sh" npm run --silent test:package
