#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build
# and a clang build with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzers.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh

jobs=$(nproc)
./scripts/build.sh build
ctest --test-dir build --output-on-failure --parallel "$jobs"

CC=clang CXX=clang++ ./scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DTARV_SANITIZE=ON -DTARV_FUZZ=ON -DTARV_BUILD_BENCHMARKS=OFF
ctest --test-dir build-asan --output-on-failure --parallel "$jobs"
