# SPDX-License-Identifier: GPL-3.0-or-later
# Project code builds warning-free; tarv_warnings is linked by every target of ours.
# The warnings are errors only where asked for: the project's own scripts ask, while a
# packager's build with another compiler or other flags must not stop at a new warning.
option(TARV_WERROR "Treat warnings in the project's code as errors" OFF)
add_library(tarv_warnings INTERFACE)
target_compile_options(tarv_warnings INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${TARV_WERROR}>:-Werror>)
