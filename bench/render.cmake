# Start-up and idle: the floor program (a bare SDL2 window) and the probe that measures a
# program's first frame, memory and idle CPU under Xvfb (bench/startup_idle.sh runs both).
pkg_check_modules(FLOOR_LIBS REQUIRED IMPORTED_TARGET sdl2 gl)
add_executable(quorvel_floor ${CMAKE_CURRENT_SOURCE_DIR}/floor_window.cpp)
target_link_libraries(quorvel_floor PRIVATE PkgConfig::FLOOR_LIBS)

if(TARGET test_support)
  add_executable(startup_probe ${CMAKE_CURRENT_SOURCE_DIR}/startup_probe.cpp)
  target_include_directories(startup_probe PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(startup_probe PRIVATE test_support)
endif()
