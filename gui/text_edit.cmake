# The text area's layout and editing engine: plain values, no SDL, no OpenGL.
add_library(gui_text_edit STATIC
  ${CMAKE_CURRENT_LIST_DIR}/text_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_edit_draw.cpp)
target_include_directories(gui_text_edit PUBLIC ${PROJECT_SOURCE_DIR})
# Its header hands on gui::is_valid_utf8.
target_link_libraries(gui_text_edit PUBLIC gui_utf8)
