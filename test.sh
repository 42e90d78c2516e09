#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and runs every test twice: a normal build
# and a clang build with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzers.
# Last, the Debian package is built from scratch as a packager would, without the tests
# that have run by then, and checked without installing it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
# The house style first: it fails in seconds, and says how to fix it.
./scripts/check_format.sh

jobs=$(nproc)
./scripts/build.sh build
ctest --test-dir build --output-on-failure --parallel "$jobs"

CC=clang CXX=clang++ ./scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DTARV_SANITIZE=ON -DTARV_FUZZ=ON -DTARV_BUILD_BENCHMARKS=OFF
ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

# The package's build has Debian's flags and no -Werror: its warnings are looked for here.
mkdir -p build-package
DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck ./scripts/package.sh build-package >build-package/build.log 2>&1 ||
  { tail -n 40 build-package/build.log; echo "The package build failed: build-package/build.log"; exit 1; }
if grep -E ':[0-9]+:[0-9]+: warning:' build-package/build.log; then
  echo "The package build warns: build-package/build.log"
  exit 1
fi
tests/package/check_package.sh build-package
