# Start-up and idle: two floor programs (a bare SDL2 window; the same window drawing one
# textured quad with a shader program of its own) and the probe that measures a program's
# first frame, memory and idle CPU against them under Xvfb (bench/startup_idle.sh).
pkg_check_modules(FLOOR_LIBS REQUIRED IMPORTED_TARGET sdl2 gl)
add_executable(quorvel_floor ${CMAKE_CURRENT_SOURCE_DIR}/floor_window.cpp)
add_executable(quorvel_floor_gl ${CMAKE_CURRENT_SOURCE_DIR}/floor_gl_window.cpp)
foreach(floor IN ITEMS quorvel_floor quorvel_floor_gl)
  target_include_directories(${floor} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${floor} PRIVATE PkgConfig::FLOOR_LIBS)
endforeach()

if(TARGET test_support)
  add_executable(startup_probe ${CMAKE_CURRENT_SOURCE_DIR}/startup_probe.cpp)
  target_include_directories(startup_probe PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(startup_probe PRIVATE test_support)
endif()
