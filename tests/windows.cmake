# The Windows pieces that need no Windows: command line, UTF-16, console chunks, pixel format.
include(${PROJECT_SOURCE_DIR}/src/main/windows_text.cmake)
include(${PROJECT_SOURCE_DIR}/shell/win32/pixel_format.cmake)

quorvel_test(windows_text_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/windows_text_test.cpp
             LIBS quorvel_windows_text)
quorvel_test(windows_pixel_format_test
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/windows_pixel_format_test.cpp
             LIBS shell_win32_pixel_format)

include(${PROJECT_SOURCE_DIR}/shell/win32/events.cmake)
quorvel_test(windows_events_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/windows_events_test.cpp
             LIBS shell_win32_events)
