# The saved-game file format: the controller image and the file around it. Needs the
# engine and the Windows-1251 conversion, so it waits until both are defined.
if(TARGET tarv_engine AND TARGET tarv_cp1251)
  add_library(tarv_saved_game STATIC
    ${CMAKE_CURRENT_LIST_DIR}/controller_image.cpp
    ${CMAKE_CURRENT_LIST_DIR}/saved_game.cpp)
  target_include_directories(tarv_saved_game PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(tarv_saved_game PUBLIC tarv_engine PRIVATE tarv_cp1251 tarv_disk_files tarv_warnings)
endif()
