# The font (FreeType + HarfBuzz) and the OpenGL renderer.
pkg_check_modules(FONT_LIBS REQUIRED IMPORTED_TARGET freetype2 harfbuzz)

add_library(gui_font STATIC ${CMAKE_CURRENT_SOURCE_DIR}/font_freetype.cpp)
target_include_directories(gui_font PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(gui_font PRIVATE PkgConfig::FONT_LIBS)

if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/gl_renderer.cpp)
  add_library(gui_gl STATIC ${CMAKE_CURRENT_SOURCE_DIR}/gl_renderer.cpp)
  target_include_directories(gui_gl PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(gui_gl PUBLIC shell)
endif()
