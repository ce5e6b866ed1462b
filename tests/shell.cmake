# The window shell, the font and the OpenGL renderer. test_support (Xvfb, X11 helpers)
# serves every end-to-end test.
pkg_check_modules(TEST_X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(TEST_FREETYPE REQUIRED IMPORTED_TARGET freetype2)

add_library(test_support STATIC ${CMAKE_CURRENT_SOURCE_DIR}/support/xvfb.cpp
                                ${CMAKE_CURRENT_SOURCE_DIR}/support/x11.cpp)
target_include_directories(test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(test_support PRIVATE PkgConfig::TEST_X11)

set(quorvel_font_path ${PROJECT_SOURCE_DIR}/assets/fonts/NotoSans/NotoSans-Regular.ttf)

quorvel_test(shell_unit_test LAYER unit
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/shell_unit_test.cpp LIBS shell)

quorvel_test(gui_font_test LAYER unit
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/gui_font_test.cpp
             LIBS gui_font PkgConfig::TEST_FREETYPE)
target_compile_definitions(gui_font_test PRIVATE QUORVEL_FONT_PATH="${quorvel_font_path}")

if(TARGET gui_gl AND QUORVEL_E2E)
  quorvel_test(shell_window_test LAYER e2e
               SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/e2e/shell_window_test.cpp
               LIBS shell gui_gl gui_font test_support)
  target_compile_definitions(shell_window_test PRIVATE QUORVEL_FONT_PATH="${quorvel_font_path}")
endif()
