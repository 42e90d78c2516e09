# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the build scripts: one compiler cache for every build tree under the project's
# parent folder. Paths below it are hashed relative to it, so that two checkouts (or the
# package's scratch copy) that hold the same file share its compiled object.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")}
export CCACHE_NOHASHDIR=1
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
# What ccache needs to cache files compiled with precompiled headers.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
