#pragma once
// Our small OpenGL loader: the entry points the shells and the renderer call, fetched
// through the lookup the shell hands in. Nothing here links against a GL library.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1  // only for decltype below; no entry point is linked directly
#endif
#ifdef _WIN32
#include "base/lean_windows.h"  // Windows' gl.h needs it first
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#ifndef GLAPIENTRY
#define GLAPIENTRY APIENTRY  // the name Windows' gl.h lacks
#endif

#include <functional>

namespace gl {

// Who may call an entry point without checking it for null.
enum class Need {
  basic,     // every shell, on every context (and the renderer)
  renderer,  // the renderer
  optional,  // nobody: its callers check it first
};

// field, GL name, need. A field stays null when the implementation does not give the name;
// the checks below refuse a table that lacks one its need counts on.
#define QUORVEL_GL_FUNCTIONS(X)                                      \
  X(get_string, glGetString, basic)                                  \
  X(get_stringi, glGetStringi, optional)                             \
  X(get_integerv, glGetIntegerv, basic)                              \
  X(get_error, glGetError, basic)                                    \
  X(get_graphics_reset_status, glGetGraphicsResetStatus, optional)   \
  X(viewport, glViewport, basic)                                     \
  X(clear_color, glClearColor, basic)                                \
  X(clear, glClear, basic)                                           \
  X(enable, glEnable, basic)                                         \
  X(disable, glDisable, renderer)                                    \
  X(blend_func_separate, glBlendFuncSeparate, renderer)              \
  X(pixel_storei, glPixelStorei, renderer)                           \
  X(read_buffer, glReadBuffer, optional)                             \
  X(read_pixels, glReadPixels, optional)                             \
  X(finish, glFinish, optional)                                      \
  X(gen_textures, glGenTextures, renderer)                           \
  X(delete_textures, glDeleteTextures, renderer)                     \
  X(bind_texture, glBindTexture, renderer)                           \
  X(active_texture, glActiveTexture, renderer)                       \
  X(tex_image_2d, glTexImage2D, renderer)                            \
  X(tex_sub_image_2d, glTexSubImage2D, renderer)                     \
  X(tex_parameteri, glTexParameteri, renderer)                       \
  X(gen_buffers, glGenBuffers, renderer)                             \
  X(delete_buffers, glDeleteBuffers, renderer)                       \
  X(bind_buffer, glBindBuffer, renderer)                             \
  X(buffer_data, glBufferData, renderer)                             \
  X(gen_vertex_arrays, glGenVertexArrays, optional)                  \
  X(delete_vertex_arrays, glDeleteVertexArrays, optional)            \
  X(bind_vertex_array, glBindVertexArray, optional)                  \
  X(enable_vertex_attrib_array, glEnableVertexAttribArray, renderer) \
  X(vertex_attrib_pointer, glVertexAttribPointer, renderer)          \
  X(draw_arrays, glDrawArrays, renderer)                             \
  X(create_shader, glCreateShader, renderer)                         \
  X(shader_source, glShaderSource, renderer)                         \
  X(compile_shader, glCompileShader, renderer)                       \
  X(get_shaderiv, glGetShaderiv, renderer)                           \
  X(get_shader_info_log, glGetShaderInfoLog, renderer)               \
  X(delete_shader, glDeleteShader, renderer)                         \
  X(create_program, glCreateProgram, renderer)                       \
  X(attach_shader, glAttachShader, renderer)                         \
  X(bind_attrib_location, glBindAttribLocation, renderer)            \
  X(link_program, glLinkProgram, renderer)                           \
  X(get_programiv, glGetProgramiv, renderer)                         \
  X(get_program_info_log, glGetProgramInfoLog, renderer)             \
  X(use_program, glUseProgram, renderer)                             \
  X(delete_program, glDeleteProgram, renderer)                       \
  X(get_uniform_location, glGetUniformLocation, renderer)            \
  X(uniform_1i, glUniform1i, renderer)                               \
  X(debug_message_callback, glDebugMessageCallback, optional)        \
  X(debug_message_callback_arb, glDebugMessageCallbackARB, optional) \
  X(debug_message_control, glDebugMessageControl, optional)          \
  X(debug_message_control_arb, glDebugMessageControlARB, optional)

struct Functions {
#define QUORVEL_GL_FIELD(field, name, need) decltype(&::name) field = nullptr;
  QUORVEL_GL_FUNCTIONS(QUORVEL_GL_FIELD)
#undef QUORVEL_GL_FIELD
};

// `lookup` gives the address of a GL entry point by name, or null.
Functions load_functions(const std::function<void*(const char* name)>& lookup);

// Whether a caller of `need` counts on an entry point marked `mark`: the renderer counts on
// the basic ones and its own.
constexpr bool counts_on(Need need, Need mark) {
  return mark == Need::basic || (mark == Need::renderer && need == Need::renderer);
}

// Whether every entry point that `need` counts on is there.
bool has_entry_points(const Functions& gl, Need need);

}  // namespace gl
