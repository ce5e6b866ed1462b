# End-to-end tests: the built quorvel program in a real window, each test on an Xvfb of
# its own, driven with xdotool and looked at with ImageMagick's import.
function(quorvel_add_e2e_tests)
  if(NOT QUORVEL_E2E OR NOT TARGET quorvel OR NOT TARGET test_support)
    return()
  endif()
  find_package(X11 REQUIRED)
  add_executable(e2e_test
    e2e/harness.cpp
    e2e/startup_test.cpp
    e2e/failure_test.cpp
    e2e/display_failure_test.cpp
    e2e/compute_test.cpp
    e2e/entry_test.cpp)
  target_include_directories(e2e_test PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(e2e_test PRIVATE
    QUORVEL_PROGRAM="$<TARGET_FILE:quorvel>"
    QUORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(e2e_test PRIVATE test_support X11::X11 GTest::gtest GTest::gtest_main)
  add_dependencies(e2e_test quorvel)
  gtest_discover_tests(e2e_test
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES TIMEOUT 120 LABELS e2e)
endfunction()
# Deferred to the end of tests/, so that every target of the tree is known by then.
cmake_language(DEFER CALL quorvel_add_e2e_tests)
