if(TARGET quorvel_panels)
  quorvel_test(panels_test SOURCES unit/panels_test.cpp LIBS quorvel_panels)
endif()
