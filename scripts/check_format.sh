#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_format.sh [--fix]: checks every C++ file against the house style of .clang-format
# (clang-format 14), but the strategy table that tools/tarv-strong-trainer writes; with
# --fix, formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
generated=engine/strong_strategy_data.cpp
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h' | grep -vxF "$generated")
else
  mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print |
    sed 's|^\./||' | grep -vxF "$generated")
fi
if [[ ${1:-} == --fix ]]; then
  "$format" -i "${files[@]}"
  exit 0
fi
# One run over all files; each finding names its file as "FILE:LINE:COLUMN: error: ...".
mapfile -t unformatted < <("$format" --dry-run --Werror "${files[@]}" 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if ((${#unformatted[@]})); then
  printf 'Not in the house style of .clang-format:\n' >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  printf 'Fix with: scripts/check_format.sh --fix (or %s -i FILE)\n' "$format" >&2
  exit 1
fi
echo "format check: ${#files[@]} C++ files in the house style"
