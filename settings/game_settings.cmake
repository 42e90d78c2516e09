add_library(tarv_game_settings STATIC ${CMAKE_CURRENT_LIST_DIR}/game_settings.cpp)
target_include_directories(tarv_game_settings PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tarv_game_settings PRIVATE tarv_warnings)
