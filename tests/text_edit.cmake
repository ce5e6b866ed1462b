quorvel_test(text_edit_test LAYER unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/unit/text_edit_test.cpp
  LIBS gui_text_edit)
quorvel_test(text_edit_fuzz_test LAYER unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/unit/text_edit_fuzz_test.cpp
  LIBS gui_text_edit)
