# The application's infrastructure: output, fatal errors, start-up, assets, events, loop.
# With the shell: the GL driver's debug reports go through the line writer.
quorvel_test(app_line_writer_test LAYER app
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/app_line_writer_test.cpp
             LIBS quorvel_app shell)
quorvel_test(app_startup_test LAYER app
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/app_startup_test.cpp LIBS quorvel_app)
quorvel_test(app_assets_search_test LAYER app
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/app_assets_search_test.cpp LIBS quorvel_app)
quorvel_test(app_event_convert_test LAYER app
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/app_event_convert_test.cpp LIBS quorvel_app)
quorvel_test(app_main_loop_test LAYER app
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/unit/app_main_loop_test.cpp LIBS quorvel_loop)
