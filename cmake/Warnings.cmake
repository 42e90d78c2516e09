# Project code builds warning-free; tarv_warnings is linked by every target of ours.
add_library(tarv_warnings INTERFACE)
target_compile_options(tarv_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)
