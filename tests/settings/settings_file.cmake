include(GoogleTest)

add_executable(tarv_cp1251_tests ${CMAKE_CURRENT_LIST_DIR}/cp1251_test.cpp)
target_link_libraries(tarv_cp1251_tests PRIVATE tarv_cp1251 GTest::gtest_main tarv_warnings)
gtest_discover_tests(tarv_cp1251_tests)

add_executable(tarv_settings_file_tests
  ${CMAKE_CURRENT_LIST_DIR}/ini_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_file_test.cpp)
target_link_libraries(tarv_settings_file_tests PRIVATE tarv_settings GTest::gtest_main tarv_warnings)
gtest_discover_tests(tarv_settings_file_tests)

tarv_add_fuzzer(ini_reader_fuzzer ${PROJECT_SOURCE_DIR}/tests/fuzz/ini_reader_fuzzer.cpp tarv_settings tarv_cp1251)
