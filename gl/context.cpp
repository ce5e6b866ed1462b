/*
 * Reads the version and extension list of the current context through the loaded entry points,
 * then judges the context: which needed features it lacks, whether it can report a reset, and
 * whether a presented frame ended with a lost context or exhausted memory. query_context parses
 * the version first because the version decides which extension query it uses. missing_features
 * and reports_resets weigh the version together with the extensions. check_features joins the
 * missing lines into one error.
 */
#include "gl/context.h"

#include <algorithm>
#include <charconv>

namespace gl {

bool ContextInfo::has_extension(std::string_view name) const {
  return std::find(extensions.begin(), extensions.end(), name) != extensions.end();
}

// The fields are reset first, so a text whose numbers do not parse leaves version 0.0, while es
// stays true once the ES prefix was seen.
void parse_version(std::string_view text, ContextInfo& info) {
  info.major = 0;
  info.minor = 0;
  info.es = false;
  constexpr std::string_view es_prefix = "OpenGL ES";
  if (text.substr(0, es_prefix.size()) == es_prefix) {
    info.es = true;
    text.remove_prefix(es_prefix.size());
    // "OpenGL ES-CM 1.1", "OpenGL ES 3.2": the number follows the first blank.
    const std::size_t blank = text.find(' ');
    // With no blank after the prefix, nothing is left, and from_chars below fails on the empty
    // text.
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
  }
  const char* end = text.data() + text.size();
  int major = 0;
  int minor = 0;
  auto [after_major, major_error] = std::from_chars(text.data(), end, major);
  // A minor is read only after a major directly followed by '.': "4.5 (Compatibility Profile)"
  // gives 4 and 5, while "4" or "4 x" returns and leaves 0.0.
  if (major_error != std::errc() || after_major == end || *after_major != '.') return;
  auto [after_minor, minor_error] = std::from_chars(after_major + 1, end, minor);
  if (minor_error != std::errc()) return;
  info.major = major;
  info.minor = minor;
}

ContextInfo query_context(const Functions& gl) {
  ContextInfo info;
  // Without glGetString nothing can be read, so the result is version 0.0 with no extensions.
  if (gl.get_string == nullptr) return info;
  if (const auto* version = reinterpret_cast<const char*>(gl.get_string(GL_VERSION))) {
    parse_version(version, info);
  }
  // The indexed list is the only one a core context has; older ones only have the string.
  if (info.major >= 3 && gl.get_stringi != nullptr && gl.get_integerv != nullptr) {
    GLint count = 0;
    // If the query writes nothing, count stays 0 and no names are read.
    gl.get_integerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
      // Null names are skipped, not stored.
      if (const auto* name = reinterpret_cast<const char*>(
              gl.get_stringi(GL_EXTENSIONS, static_cast<GLuint>(i)))) {
        info.extensions.emplace_back(name);
      }
    }
  } else if (const auto* list = reinterpret_cast<const char*>(gl.get_string(GL_EXTENSIONS))) {
    std::string_view rest(list);
    // The list is split on single blanks, and empty pieces are skipped: "A  B " yields A, then an
    // empty piece, then B, then the end.
    while (!rest.empty()) {
      const std::size_t blank = rest.find(' ');
      const std::string_view name = rest.substr(0, blank);
      if (!name.empty()) info.extensions.emplace_back(name);
      if (blank == std::string_view::npos) break;
      rest.remove_prefix(blank + 1);
    }
  }
  return info;
}

std::vector<std::string> missing_features(const ContextInfo& info) {
  // A version counts only for its own API, so ES 3.0 never meets a desktop-version test. Each
  // feature passes on a core version or on an extension that provides it.
  const auto desktop = [&](int major, int minor) {
    return !info.es && info.at_least(major, minor);
  };
  const auto es = [&](int major, int minor) { return info.es && info.at_least(major, minor); };
  const auto has = [&](std::string_view name) { return info.has_extension(name); };

  std::vector<std::string> missing;
  if (!(desktop(1, 5) || es(2, 0) || has("GL_ARB_vertex_buffer_object"))) {
    missing.emplace_back("OpenGL implementation doesn't support buffer objects");
  }
  if (!(desktop(2, 0) || es(2, 0) ||
        (has("GL_ARB_vertex_shader") && has("GL_ARB_fragment_shader")))) {
    missing.emplace_back("OpenGL implementation doesn't support vertex/fragment shaders");
  }
  if (!(desktop(3, 0) || es(2, 0) || has("GL_ARB_framebuffer_object") ||
        has("GL_EXT_framebuffer_object"))) {
    missing.emplace_back("OpenGL implementation doesn't support framebuffers");
  }
  // ES 2.0 alone does not give blitting, so it needs ES 3.0, the framebuffer object extension, or
  // one of the blit extensions.
  if (!(desktop(3, 0) || es(3, 0) || has("GL_ARB_framebuffer_object") ||
        has("GL_EXT_framebuffer_blit") || has("GL_NV_framebuffer_blit") ||
        has("GL_ANGLE_framebuffer_blit"))) {
    missing.emplace_back("OpenGL implementation doesn't support blitting framebuffers");
  }
  return missing;
}

std::optional<std::string> check_features(const ContextInfo& info) {
  const std::vector<std::string> missing = missing_features(info);
  if (missing.empty()) return std::nullopt;
  std::string error;
  // The lines are joined with newlines, with no trailing newline.
  for (const std::string& line : missing) {
    if (!error.empty()) error += '\n';
    error += line;
  }
  return error;
}

std::optional<std::string> check_basic_entry_points(const Functions& gl) {
  // Only the entry points marked basic are required here.
  if (!has_entry_points(gl, Need::basic)) {
    return std::string("the OpenGL library lacks its basic entry points");
  }
  return std::nullopt;
}

bool reports_resets(const Functions& gl, const ContextInfo& info) {
  // Resets count only when the status entry point was loaded and the context is desktop 4.5, ES
  // 3.2, or has GL_KHR_robustness.
  return gl.get_graphics_reset_status != nullptr &&
         ((!info.es && info.at_least(4, 5)) || (info.es && info.at_least(3, 2)) ||
          info.has_extension("GL_KHR_robustness"));
}

std::optional<std::string> check_presented_frame(const Functions& gl, bool reports_resets) {
  // The status is queried only when reports_resets was true, because the pointer may be null
  // otherwise.
  if (reports_resets && gl.get_graphics_reset_status() != GL_NO_ERROR) {
    return std::string("the OpenGL context was lost");
  }
  // Other errors are the drawing code's and reach the debug output; these end the frame.
  for (int i = 0; i < 16; ++i) {
    const GLenum error = gl.get_error();
    if (error == GL_NO_ERROR) break;
    if (error == GL_CONTEXT_LOST) return std::string("the OpenGL context was lost");
    if (error == GL_OUT_OF_MEMORY) return std::string("out of memory presenting the frame");
  }
  return std::nullopt;
}

}  // namespace gl
