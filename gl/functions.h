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

// field, GL name. A field stays null when the implementation does not give the name.
#define QUORVEL_GL_FUNCTIONS(X)                            \
  X(get_string, glGetString)                               \
  X(get_stringi, glGetStringi)                             \
  X(get_integerv, glGetIntegerv)                           \
  X(get_error, glGetError)                                 \
  X(get_graphics_reset_status, glGetGraphicsResetStatus)   \
  X(viewport, glViewport)                                  \
  X(clear_color, glClearColor)                             \
  X(clear, glClear)                                        \
  X(enable, glEnable)                                      \
  X(disable, glDisable)                                    \
  X(blend_func_separate, glBlendFuncSeparate)              \
  X(pixel_storei, glPixelStorei)                           \
  X(read_buffer, glReadBuffer)                             \
  X(read_pixels, glReadPixels)                             \
  X(finish, glFinish)                                      \
  X(gen_textures, glGenTextures)                           \
  X(delete_textures, glDeleteTextures)                     \
  X(bind_texture, glBindTexture)                           \
  X(active_texture, glActiveTexture)                       \
  X(tex_image_2d, glTexImage2D)                            \
  X(tex_sub_image_2d, glTexSubImage2D)                     \
  X(tex_parameteri, glTexParameteri)                       \
  X(gen_buffers, glGenBuffers)                             \
  X(delete_buffers, glDeleteBuffers)                       \
  X(bind_buffer, glBindBuffer)                             \
  X(buffer_data, glBufferData)                             \
  X(gen_vertex_arrays, glGenVertexArrays)                  \
  X(delete_vertex_arrays, glDeleteVertexArrays)            \
  X(bind_vertex_array, glBindVertexArray)                  \
  X(enable_vertex_attrib_array, glEnableVertexAttribArray) \
  X(vertex_attrib_pointer, glVertexAttribPointer)          \
  X(draw_arrays, glDrawArrays)                             \
  X(create_shader, glCreateShader)                         \
  X(shader_source, glShaderSource)                         \
  X(compile_shader, glCompileShader)                       \
  X(get_shaderiv, glGetShaderiv)                           \
  X(get_shader_info_log, glGetShaderInfoLog)               \
  X(delete_shader, glDeleteShader)                         \
  X(create_program, glCreateProgram)                       \
  X(attach_shader, glAttachShader)                         \
  X(bind_attrib_location, glBindAttribLocation)            \
  X(link_program, glLinkProgram)                           \
  X(get_programiv, glGetProgramiv)                         \
  X(get_program_info_log, glGetProgramInfoLog)             \
  X(use_program, glUseProgram)                             \
  X(delete_program, glDeleteProgram)                       \
  X(get_uniform_location, glGetUniformLocation)            \
  X(uniform_1i, glUniform1i)                               \
  X(debug_message_callback, glDebugMessageCallback)        \
  X(debug_message_callback_arb, glDebugMessageCallbackARB) \
  X(debug_message_control, glDebugMessageControl)          \
  X(debug_message_control_arb, glDebugMessageControlARB)

struct Functions {
#define QUORVEL_GL_FIELD(field, name) decltype(&::name) field = nullptr;
  QUORVEL_GL_FUNCTIONS(QUORVEL_GL_FIELD)
#undef QUORVEL_GL_FIELD
};

// `lookup` gives the address of a GL entry point by name, or null.
Functions load_functions(const std::function<void*(const char* name)>& lookup);

}  // namespace gl
