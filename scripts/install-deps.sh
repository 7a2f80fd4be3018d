#!/usr/bin/env bash
# Installs the Debian packages Velmora needs to build, run and test, skipping those already present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  # the host's style check
  clang-format
  libgtk-3-dev libwebkit2gtk-4.1-dev nlohmann-json3-dev libgtest-dev
  # build: draws the application icon's bitmaps from its SVG
  librsvg2-bin
  # run: what the program needs beside its libraries (the file manager fallback); kept in step with cmake/Package.cmake
  xdg-utils
  # tests: a virtual display, a private session bus and its tool (gdbus), the web view's driver, X input and window
  # queries, window captures (ImageMagick), a browser; strace; clang and its fuzzing runtime
  xvfb xauth dbus dbus-x11 libglib2.0-bin webkit2gtk-driver xdotool x11-utils imagemagick chromium strace
  clang libclang-rt-14-dev
  # tests: the stand-in tray host, the file drag source and the close request of the real program
  python3 python3-gi gir1.2-glib-2.0 gir1.2-gtk-3.0 libx11-6
  # the Windows build of the command library and its tests under Wine; GoogleTest's sources for that build;
  # the window manager of the Windows shell's tests, the installer compiler and the zip of the Windows program
  g++-mingw-w64-x86-64 wine64 googletest openbox nsis zip unzip
  # tests: the font families the system has (fc-list)
  fontconfig
  # tests: a data folder on an exFAT disk through FUSE (no exchange, no hard links, whole-second stamps)
  exfat-fuse exfatprogs
  # the Debian package: its dependencies (dpkg-shlibdeps), its check, and the desktop entry's and AppStream
  # metadata's validators
  dpkg-dev lintian desktop-file-utils appstream
  # tests: the page's accessibility tree read through AT-SPI (its bus launcher and registry, the Python client)
  at-spi2-core python3-pyatspi
)
command -v node >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
# The WebView2 SDK for velmora.exe, from the NuGet registry (it says so and goes on without dotnet).
"$(dirname "$0")/restore-webview2.sh"
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
