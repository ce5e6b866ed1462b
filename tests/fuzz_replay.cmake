# The fuzz targets without libFuzzer: each replays its committed seeds and saved crash inputs.
function(quorvel_fuzz_replay name)
  cmake_parse_arguments(R "" "" "LIBS" ${ARGN})
  add_executable(fuzz_replay_${name} ${PROJECT_SOURCE_DIR}/fuzz/${name}_fuzz.cpp
                                     ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_include_directories(fuzz_replay_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(fuzz_replay_${name} PRIVATE ${R_LIBS})
  add_test(NAME fuzz_replay_${name}
           COMMAND fuzz_replay_${name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}
                   ${PROJECT_SOURCE_DIR}/fuzz/regressions/${name})
  set_tests_properties(fuzz_replay_${name} PROPERTIES LABELS unit)
endfunction()

quorvel_fuzz_replay(number_text LIBS quorvel_text)
quorvel_fuzz_replay(debug_form LIBS quorvel_text gui_utf8)
quorvel_fuzz_replay(utf8 LIBS gui_utf8)
quorvel_fuzz_replay(text_edit LIBS gui_text_edit)
quorvel_fuzz_replay(font_loader LIBS gui_font)
