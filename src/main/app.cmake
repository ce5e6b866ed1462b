# The application: start-up, standard output, fatal errors, assets search and event
# conversion.
add_library(quorvel_app STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/fatal.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/line_writer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/utf8.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/startup_platform.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/assets_search.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/font_file.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/event_convert.cpp)
target_include_directories(quorvel_app PUBLIC ${PROJECT_SOURCE_DIR})
# Fatal-error reports name source files relative to the repository.
target_compile_options(quorvel_app PUBLIC -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
find_package(Threads REQUIRED)
target_link_libraries(quorvel_app PUBLIC Threads::Threads gui_utf8)
