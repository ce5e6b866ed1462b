# Pure functions against the bare library calls they build on.
quorvel_bench(degree_trig_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/degree_trig_bench.cpp
              LIBS degree_trig)
quorvel_bench(number_text_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/number_text_bench.cpp
              LIBS quorvel_text)
