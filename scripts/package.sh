#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# package.sh [OUT_DIR] [--keep-build]: builds the Debian package from the files git knows of in this tree
# (committed or not, as they are now), in a scratch folder of its own, so no build tree of
# the checkout is used or touched. The .deb files, the .buildinfo and the .changes land in
# OUT_DIR (build-package). DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES pass through, for example
# nocheck for both to build neither the tests nor run them. With --keep-build the scratch
# folder stays until the next package build, and its build tree's path is written to
# OUT_DIR/build-tree, for the tests built with the package to be run there; the browser
# tests' modules that scripts/setup.sh installed in this checkout are linked into it for them.
set -euo pipefail
out=$(realpath -m "${1:-$(dirname "$0")/../build-package}")
keep=${2:-}
cd "$(dirname "$0")/.."
version=$(dpkg-parsechangelog -S Version)
# The scratch folder has a fixed place, so that the compiler cache knows the paths
# the package's flags name from the last build.
scratch="$out/scratch"
rm -rf "$scratch"
mkdir -p "$scratch"
if [ "$keep" != --keep-build ]; then trap 'rm -rf "$scratch"' EXIT; fi
if command -v ccache >/dev/null; then
  source scripts/ccache_env.sh
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi

source="$scratch/tarv-$version"
mkdir "$source"
# Files deleted but not yet committed are left out.
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do if [ -e "$file" ]; then printf '%s\0' "$file"; fi; done |
  tar --null --files-from=- -cf - | tar -xf - -C "$source"

if [ "$keep" = --keep-build ] && [ -d tests/web/node_modules ]; then
  ln -s "$PWD/tests/web/node_modules" "$source/tests/web/node_modules"
fi
(cd "$source" && dpkg-buildpackage -b -us -uc --jobs=auto)

mkdir -p "$out"
rm -f "$out"/tarv*_*
cp "$scratch"/tarv*_"$version"_* "$out"/
if [ "$keep" = --keep-build ]; then
  echo "$source/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)" >"$out/build-tree"
fi
ls "$out"/tarv*_"$version"_*
