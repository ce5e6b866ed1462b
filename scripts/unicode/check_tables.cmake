# cmake -DREPO=<repo root> -DOUT=<scratch file> -P check_tables.cmake
# Runs the generator and compares its output byte for byte with the committed table file.
# Prints "SKIPPED: ..." (the test's skip pattern) only when node is not installed.
find_program(NODE node)
if(NOT NODE)
  message("SKIPPED: node is not installed")
  return()
endif()
if(NOT EXISTS ${REPO}/scripts/unicode/node_modules/@unicode/unicode-13.0.0/package.json)
  message(FATAL_ERROR "the Unicode data package is missing: run npm ci --prefix scripts/unicode")
endif()
execute_process(COMMAND ${NODE} ${REPO}/scripts/unicode/gen_unicode_tables.js ${OUT}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gen_unicode_tables.js failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}
                        ${REPO}/src/main/unicode_tables.inc
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "src/main/unicode_tables.inc differs from what gen_unicode_tables.js "
                      "writes; run: node scripts/unicode/gen_unicode_tables.js")
endif()
message("unicode_tables.inc matches its generator")
