#pragma once
// What the current context is and whether it serves: its version and extensions, the
// features the program needs, and the checks both shells make of a new context and of
// every presented frame.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gl/functions.h"

namespace gl {

struct ContextInfo {
  int major = 0;
  int minor = 0;
  bool es = false;
  std::vector<std::string> extensions;

  bool at_least(int want_major, int want_minor) const {
    return major > want_major || (major == want_major && minor >= want_minor);
  }
  bool has_extension(std::string_view name) const;
};

// Reads the version and the extension list of the context current on this thread.
ContextInfo query_context(const Functions& gl);

// Parses a GL_VERSION text ("4.5 (Compatibility Profile) Mesa ...", "OpenGL ES 3.2 ...").
void parse_version(std::string_view text, ContextInfo& info);

// One line per missing feature of those the program needs, in a fixed order.
std::vector<std::string> missing_features(const ContextInfo& info);

// The missing features' lines as one error, or none when nothing is missing.
std::optional<std::string> check_features(const ContextInfo& info);

// The error when the entry points every shell calls on its own are not all there.
std::optional<std::string> check_basic_entry_points(const Functions& gl);

// Whether glGetGraphicsResetStatus may be called: a lost context is then told apart.
bool reports_resets(const Functions& gl, const ContextInfo& info);

// After a frame was presented: a lost context or the memory running out ends the program;
// the drawing code's own errors are left to the debug output.
std::optional<std::string> check_presented_frame(const Functions& gl, bool reports_resets);

}  // namespace gl
