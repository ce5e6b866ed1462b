# The Windows pieces that need no Windows: command line, UTF-16, console chunks, pixel format.
include(${PROJECT_SOURCE_DIR}/src/main/windows_text.cmake)
include(${PROJECT_SOURCE_DIR}/shell/win32/pixel_format.cmake)

quorvel_test(windows_text_test LAYER unit SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/windows_text_test.cpp
             LIBS quorvel_windows_text)
quorvel_test(windows_pixel_format_test LAYER unit
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/windows_pixel_format_test.cpp
             LIBS shell_win32_pixel_format)

include(${PROJECT_SOURCE_DIR}/shell/win32/events.cmake)
quorvel_test(windows_events_test LAYER unit SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/windows_events_test.cpp
             LIBS shell_win32_events)

# The Win32 shell under Wine, driven from here: scripts/test-windows-shell.sh cross-builds
# the probe and names it in QUORVEL_WIN32_SHELL_PROBE. One CTest test for the whole binary,
# so the Wine prefix is made once.
set(QUORVEL_WIN32_SHELL_PROBE "" CACHE FILEPATH "The cross-built win32_shell_probe.exe")
add_executable(win32_shell_test ${CMAKE_CURRENT_SOURCE_DIR}/e2e/win32_shell_test.cpp)
target_include_directories(win32_shell_test PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(win32_shell_test PRIVATE test_support GTest::gtest GTest::gtest_main)
target_compile_definitions(win32_shell_test
                           PRIVATE QUORVEL_WIN32_SHELL_PROBE="${QUORVEL_WIN32_SHELL_PROBE}")
if(QUORVEL_WIN32_SHELL_PROBE)
  add_test(NAME win32_shell_test COMMAND win32_shell_test)
  set_tests_properties(win32_shell_test PROPERTIES TIMEOUT 300 LABELS wine)
endif()
