# win32_shell_probe.exe: the Win32 shell's window, reporting what it is and every event it
# delivers, for tests/e2e/win32_shell_test.cpp to drive under Wine on an Xvfb.
add_executable(win32_shell_probe ${CMAKE_CURRENT_LIST_DIR}/shell_probe.cpp)
target_include_directories(win32_shell_probe PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(win32_shell_probe PRIVATE shell)
set_target_properties(win32_shell_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
