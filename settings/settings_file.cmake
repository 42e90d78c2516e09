# Windows-1251 <-> UTF-8, used by every file format of the program.
add_library(tarv_cp1251 STATIC ${CMAKE_CURRENT_LIST_DIR}/cp1251.cpp)
target_include_directories(tarv_cp1251 PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tarv_cp1251 PRIVATE tarv_warnings)
