// The floor with the GL work any text renderer must do before its first frame: one shader
// program compiled and linked, one single-channel texture of the client size uploaded,
// and one alpha-blended textured quad drawn from a vertex buffer, then presented once.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <vector>

#include "bench/floor_window.h"

namespace {

const char* const vertex_source = R"(#version 120
attribute vec2 position;
attribute vec2 texture_position;
varying vec2 v_texture;
void main() {
  v_texture = texture_position;
  gl_Position = vec4(position, 0.0, 1.0);
}
)";

const char* const fragment_source = R"(#version 120
uniform sampler2D coverage;
varying vec2 v_texture;
void main() {
  gl_FragColor = vec4(0.5, 0.5, 0.5, texture2D(coverage, v_texture).r);
}
)";

GLuint compiled(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "shader: %s\n", log);
    return 0;
  }
  return shader;
}

}  // namespace

int main() {
  FloorWindow floor;
  if (!open_floor_window("quorvel_floor_gl", floor)) return 1;

  const GLuint vertex = compiled(GL_VERTEX_SHADER, vertex_source);
  const GLuint fragment = compiled(GL_FRAGMENT_SHADER, fragment_source);
  if (vertex == 0 || fragment == 0) return 1;
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glBindAttribLocation(program, 0, "position");
  glBindAttribLocation(program, 1, "texture_position");
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    std::fprintf(stderr, "the program does not link\n");
    return 1;
  }
  glDeleteShader(vertex);
  glDeleteShader(fragment);

  // Full coverage everywhere, so the quad shows grey across the whole window.
  const std::vector<unsigned char> texels(340 * 100, 255);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 340, 100, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());

  // Two triangles over the whole window: x, y, u, v.
  const float quad[] = {-1, -1, 0, 1, 1, -1, 1, 1, 1,  1, 1, 0,
                        -1, -1, 0, 1, 1, 1,  1, 0, -1, 1, 0, 0};
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                        reinterpret_cast<const void*>(2 * sizeof(float)));

  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "coverage"), 0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  SDL_GL_SwapWindow(floor.window);

  idle_until_closed(floor);
  return 0;
}
