#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# build.sh DIR [cmake options...]: configures and builds one build tree. The project's own
# builds are optimised as a packager's are (-O2: test.sh compiles the package's build, not
# this one, so no warning of another level can surprise run.sh) and treat warnings as
# errors; later options win.
# Configuring every time lets a changed option reach a tree configured before.
# Compilations go through ccache: the trees of one checkout, the package's build and other
# checkouts on the machine share one cache, so a file compiled once is not compiled again.
set -euo pipefail
dir=$1; shift
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  source "$(dirname "$0")/ccache_env.sh"
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DTARV_WERROR=ON "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
