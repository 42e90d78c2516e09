#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# build.sh DIR [cmake options...]: configures and builds one build tree. The project's own
# builds are optimised as a packager's are and treat warnings as errors; later options win.
# Configuring every time lets a changed option reach a tree configured before.
set -euo pipefail
dir=$1; shift
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARV_WERROR=ON "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
