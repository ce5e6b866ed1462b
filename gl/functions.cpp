#include "gl/functions.h"

namespace gl {

Functions load_functions(const std::function<void*(const char* name)>& lookup) {
  Functions gl;
#define QUORVEL_GL_LOAD(field, name) gl.field = reinterpret_cast<decltype(gl.field)>(lookup(#name));
  QUORVEL_GL_FUNCTIONS(QUORVEL_GL_LOAD)
#undef QUORVEL_GL_LOAD
  return gl;
}

}  // namespace gl
