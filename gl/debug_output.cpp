#include "gl/debug_output.h"

#include <utility>

namespace gl {
namespace {

DebugSink& debug_sink() {
  static DebugSink sink;
  return sink;
}

}  // namespace

void set_debug_sink(DebugSink sink) {
  debug_sink() = std::move(sink);
}

// Synchronous output runs this on the thread that made the offending call: the main thread.
void GLAPIENTRY on_debug_message(GLenum /*source*/, GLenum type, GLuint /*id*/, GLenum severity,
                                 GLsizei length, const GLchar* message,
                                 const void* /*user*/) noexcept {
  if (!is_reported_debug_message(type, severity) || !debug_sink()) return;
  try {
    const std::string_view text = message == nullptr ? std::string_view()
                                  : length >= 0
                                      ? std::string_view(message, static_cast<std::size_t>(length))
                                      : std::string_view(message);
    debug_sink()(text);
  } catch (...) {
    // Out of memory for the report: it is dropped, the program goes on.
  }
}

bool is_reported_debug_message(GLenum type, GLenum severity) {
  const bool serious = severity == GL_DEBUG_SEVERITY_HIGH || severity == GL_DEBUG_SEVERITY_MEDIUM;
  const bool kind = type == GL_DEBUG_TYPE_ERROR || type == GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR ||
                    type == GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR || type == GL_DEBUG_TYPE_PORTABILITY;
  return serious && kind;
}

std::string debug_report_head(std::string_view message) {
  std::string head = "Debug message with high or medium severity: `";
  head += message;
  head += "`.\n";
  head += "Please report this error to the Quorvel developers, with the trace below.\n";
  return head;
}

bool install_debug_output(const Functions& gl, const ContextInfo& info) {
  if (gl.enable == nullptr) return false;
  // KHR_debug and ARB_debug_output share the enum values and the callback's shape.
  if ((info.at_least(4, 3) && !info.es) || (info.es && info.at_least(3, 2)) ||
      info.has_extension("GL_KHR_debug")) {
    if (gl.debug_message_callback == nullptr) return false;
    gl.debug_message_callback(on_debug_message, nullptr);
    if (gl.debug_message_control != nullptr) {
      gl.debug_message_control(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_TRUE);
    }
    gl.enable(GL_DEBUG_OUTPUT);
  } else if (info.has_extension("GL_ARB_debug_output")) {
    if (gl.debug_message_callback_arb == nullptr) return false;
    gl.debug_message_callback_arb(on_debug_message, nullptr);
    if (gl.debug_message_control_arb != nullptr) {
      gl.debug_message_control_arb(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_TRUE);
    }
  } else {
    return false;
  }
  // The trace must show the call that caused the message.
  gl.enable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
  return true;
}

}  // namespace gl
