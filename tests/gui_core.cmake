quorvel_test(gui_core_test LAYER gui
  SOURCES
    unit/gui_button_test.cpp
    unit/gui_layout_test.cpp
    unit/gui_pointer_test.cpp
    unit/gui_redraw_test.cpp
    unit/gui_text_box_test.cpp
    unit/gui_text_test.cpp
  LIBS gui_core)
