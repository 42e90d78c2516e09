# Reading a file without blocking, and replacing one without ever losing it: plain POSIX,
# shared by the settings file and the saved-game file.
add_library(tarv_disk_files STATIC
  ${CMAKE_CURRENT_LIST_DIR}/file_replacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/regular_file.cpp)
target_include_directories(tarv_disk_files PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tarv_disk_files PRIVATE tarv_warnings)
