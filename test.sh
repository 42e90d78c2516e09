#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and runs every test twice: in the Debian package's
# own build, as a packager builds it (Debian's flags, the tests built with it), and in a
# clang build with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzers. Last, the
# package is checked without installing it.
# The package's tests spend much of their time waiting (the desktop test plays at a
# person's pace), so they run while the sanitizer build compiles, at a lower priority;
# each test run's output is shown once it has ended.
set -euo pipefail
cd "$(dirname "$0")"
# finished NAME: how long the run has taken when NAME ends, so that a slow step shows itself.
finished() { echo "test.sh: $1 done after ${SECONDS} s"; }
./scripts/setup.sh
finished "set-up"
# The house style first: it fails in seconds, and says how to fix it.
./scripts/check_format.sh
finished "format check"

jobs=$(nproc)
failed=0
mkdir -p build-logs

# run_tests NAME DIR: ctest over the tree DIR in the background, its output kept in build-logs.
run_tests() {
  ctest --test-dir "$2" --output-on-failure --parallel "$jobs" >"build-logs/$1-tests.log" 2>&1 &
  tests_pid=$!
}
# tests_done NAME: waits for NAME's tests, shows their output and notes a failure.
tests_done() {
  if ! wait "$tests_pid"; then failed=1; fi
  cat "build-logs/$1-tests.log"
}

# The package's build has Debian's flags and no -Werror: its warnings are looked for here.
# Its tests are built (nocheck only in the options: dh does not run them, this script does).
mkdir -p build-package
package=0
DEB_BUILD_OPTIONS=nocheck ./scripts/package.sh build-package --keep-build \
  >build-package/build.log 2>&1 || package=$?
finished "package build"
if ((package)); then
  tail -n 40 build-package/build.log
  echo "The package build failed: build-package/build.log"
  exit 1
fi
if grep -E ':[0-9]+:[0-9]+: warning:' build-package/build.log; then
  echo "The package build warns: build-package/build.log"
  exit 1
fi
run_tests package "$(cat build-package/build-tree)"
# The benchmarks are compiled here, the one tree of the run that has them.
CC=clang CXX=clang++ nice ./scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DTARV_SANITIZE=ON -DTARV_FUZZ=ON -DTARV_BUILD_BENCHMARKS=ON
finished "sanitizer build"
tests_done package
finished "package's tests"

# The sanitizer tests run alone: at their pace the desktop test's window placement at
# scale 3 has met a busy machine's timing.
run_tests build-asan build-asan
tests_done build-asan
finished "sanitizer tests"
tests/package/check_package.sh build-package
finished "package check"
if ((failed)); then
  echo "Some tests failed: their output is above."
  exit 1
fi
