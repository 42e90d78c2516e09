# SPDX-License-Identifier: GPL-3.0-or-later
# The picture table: every id loads, renders at the screen's scale, and has the
# transparency and colours the table relies on.
add_executable(tarv_bitmaps_test ${CMAKE_CURRENT_LIST_DIR}/bitmaps_test.cpp)
target_link_libraries(tarv_bitmaps_test PRIVATE tarv_bitmaps Qt6::Test tarv_warnings)
set_target_properties(tarv_bitmaps_test PROPERTIES AUTOMOC ON)
add_test(NAME tarv_bitmaps_test COMMAND tarv_bitmaps_test)
set_tests_properties(tarv_bitmaps_test PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
