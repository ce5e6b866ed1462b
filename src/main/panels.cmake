# The seven panels, the widget id set and the mode table.
add_library(quorvel_panels STATIC ${CMAKE_CURRENT_SOURCE_DIR}/panels.cpp)
target_include_directories(quorvel_panels PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quorvel_panels PUBLIC gui_core quorvel_text quorvel_app degree_trig)
