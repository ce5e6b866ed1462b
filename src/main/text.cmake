# The application's pure pieces: number text, event pacer, debug form.
add_library(quorvel_text STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/number_text.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/event_pacer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/debug_form.cpp)
target_include_directories(quorvel_text PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quorvel_text PRIVATE gui_utf8)
