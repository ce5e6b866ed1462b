# gui_core: GUI state, widget pass, widgets, pointer state, layout and drawing primitives.
# Plain C++: no SDL, no OpenGL; fonts come in through gui/font.h.
add_library(gui_core STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/button.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/canvas.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui_event.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ids.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/placement.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pointer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shapes.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/text.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/text_box.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/text_measure.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/widget_pass.cpp
)
target_include_directories(gui_core PUBLIC ${PROJECT_SOURCE_DIR})
# The text box edits through the text area's engine.
target_link_libraries(gui_core PUBLIC gui_text_edit)
target_link_libraries(gui_core PRIVATE gui_utf8)
# The shading is defined operation by operation in 32-bit floats: no fused multiply-add.
target_compile_options(gui_core PRIVATE -ffp-contract=off)
