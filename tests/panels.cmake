quorvel_test(panels_test LAYER app SOURCES unit/panels_test.cpp LIBS quorvel_panels)
# The box inside the panels, with the main loop's choice of the atan2 text.
quorvel_test(panels_entry_test LAYER app SOURCES unit/panels_entry_test.cpp LIBS quorvel_loop)
