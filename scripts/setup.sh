#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build, the tests and the game need.
# Only missing packages are installed; apt runs as root or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential binutils cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libqt6svg6
  qt6-websockets-dev qt6-httpserver-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libchm-dev fp-utils
  libsqlite3-dev sqlite3
  libcanberra-dev libasound2-dev libxcb1-dev libqrencode-dev zbar-tools
  clang libclang-rt-14-dev clang-format-14
  fonts-dejavu-core
  xvfb xauth xdotool x11-utils imagemagick openbox
  desktop-file-utils appstream librsvg2-bin
  dpkg-dev debhelper lintian man-db
  chromium
)
# The browser tests run on Node.js; a machine that has none gets Debian's.
if ! command -v npm >/dev/null; then PACKAGES+=(nodejs npm); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=()
  if [ "$(id -u)" -ne 0 ]; then SUDO=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' modules (playwright-core drives the installed Chromium; it downloads
# no browser), as the lockfile pins them; again only when the lockfile has changed.
web_tests="$(dirname "$0")/../tests/web"
if [ ! -f "$web_tests/node_modules/.package-lock.json" ] ||
  [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix "$web_tests" --no-audit --no-fund --loglevel=error
fi
