quorvel_test(utf8_test LAYER unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/unit/utf8_test.cpp
  LIBS gui_utf8)
