# shell_win32_pixel_format: the WGL pixel-format and swap-interval decisions; pure C++, so it
# builds and is tested on Linux too.
include_guard(GLOBAL)
add_library(shell_win32_pixel_format STATIC ${CMAKE_CURRENT_LIST_DIR}/pixel_format.cpp)
target_include_directories(shell_win32_pixel_format PUBLIC ${PROJECT_SOURCE_DIR})
