# quorvel_windows_text: the Windows command line, UTF-16 and console chunks; pure C++, so it
# builds and is tested on Linux too.
include_guard(GLOBAL)
add_library(quorvel_windows_text STATIC
  ${CMAKE_CURRENT_LIST_DIR}/windows_command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utf16.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_chunks.cpp)
target_include_directories(quorvel_windows_text PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quorvel_windows_text PUBLIC gui_utf8)
