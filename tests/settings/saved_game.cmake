if(NOT TARGET tarv_saved_game)
  return()
endif()
include(GoogleTest)

add_executable(tarv_saved_game_tests ${CMAKE_CURRENT_LIST_DIR}/saved_game_test.cpp)
target_link_libraries(tarv_saved_game_tests PRIVATE tarv_saved_game tarv_engine GTest::gtest_main tarv_warnings)
gtest_discover_tests(tarv_saved_game_tests)

tarv_add_fuzzer(saved_game_fuzzer ${PROJECT_SOURCE_DIR}/tests/fuzz/saved_game_fuzzer.cpp tarv_saved_game tarv_engine)
