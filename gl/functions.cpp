/*
 * Loads and checks the entry point table from the single list of names, so each field is filled
 * and checked by expanding the same list. load_functions stores each lookup result as is, null
 * included.
 */
#include "gl/functions.h"

namespace gl {

Functions load_functions(const std::function<void*(const char* name)>& lookup) {
  Functions gl;
#define QUORVEL_GL_LOAD(field, name, need) \
  gl.field = reinterpret_cast<decltype(gl.field)>(lookup(#name));
  QUORVEL_GL_FUNCTIONS(QUORVEL_GL_LOAD)
#undef QUORVEL_GL_LOAD
  return gl;
}

bool has_entry_points(const Functions& gl, Need need) {
  bool complete = true;
#define QUORVEL_GL_HAS(field, name, mark) \
  if (counts_on(need, Need::mark) && gl.field == nullptr) complete = false;
  // Every listed entry point is visited, and the table is complete only if none that need counts
  // on is null.
  QUORVEL_GL_FUNCTIONS(QUORVEL_GL_HAS)
#undef QUORVEL_GL_HAS
  return complete;
}

}  // namespace gl
