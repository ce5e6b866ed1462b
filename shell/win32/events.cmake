# shell_win32_events: Win32 messages to window events and the queue from the window's
# thread; pure C++, so it builds and is tested on Linux too.
include_guard(GLOBAL)
find_package(Threads REQUIRED)
add_library(shell_win32_events STATIC ${CMAKE_CURRENT_LIST_DIR}/win32_events.cpp
                                      ${CMAKE_CURRENT_LIST_DIR}/event_queue.cpp)
target_include_directories(shell_win32_events PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(shell_win32_events PUBLIC Threads::Threads)
