# gui_utf8: strict UTF-8 decoding, validation and encoding, shared by the toolkit and the
# application.
add_library(gui_utf8 STATIC ${CMAKE_CURRENT_LIST_DIR}/utf8.cpp)
target_include_directories(gui_utf8 PUBLIC ${PROJECT_SOURCE_DIR})
