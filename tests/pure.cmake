# Pure functions: the degree library, number text, event pacer, debug form.
quorvel_test(degree_trig_test LAYER unit
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/degree_trig_test.cpp LIBS degree_trig)

# The same library called from a C translation unit, through the header alone.
add_executable(degree_trig_c_test ${CMAKE_CURRENT_SOURCE_DIR}/unit/degree_trig_c_test.c)
target_link_libraries(degree_trig_c_test PRIVATE degree_trig)
add_test(NAME degree_trig_c_test COMMAND degree_trig_c_test)
set_tests_properties(degree_trig_c_test PROPERTIES LABELS unit)

quorvel_test(number_text_test LAYER unit
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/number_text_test.cpp LIBS quorvel_text)
quorvel_test(event_pacer_test LAYER unit
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/event_pacer_test.cpp LIBS quorvel_text)
quorvel_test(debug_form_test LAYER unit
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/debug_form_test.cpp LIBS quorvel_text)

# The committed Unicode tables are what the generator writes today.
add_test(NAME unicode_tables_up_to_date
         COMMAND ${CMAKE_COMMAND} -DREPO=${PROJECT_SOURCE_DIR}
                 -DOUT=${CMAKE_CURRENT_BINARY_DIR}/unicode_tables.generated.inc
                 -P ${PROJECT_SOURCE_DIR}/scripts/unicode/check_tables.cmake)
set_tests_properties(unicode_tables_up_to_date PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:"
                     LABELS unit)
