# Windows-1251 <-> UTF-8, used by every file format of the program.
add_library(tarv_cp1251 STATIC ${CMAKE_CURRENT_LIST_DIR}/cp1251.cpp)
target_include_directories(tarv_cp1251 PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tarv_cp1251 PRIVATE tarv_warnings)

# The INI file and the settings stored in it.
add_library(tarv_settings STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ini_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_file.cpp)
target_include_directories(tarv_settings PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tarv_settings PUBLIC tarv_game_settings tarv_texts PRIVATE tarv_cp1251 tarv_disk_files tarv_warnings)
