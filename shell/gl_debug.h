#pragma once
// The driver's debug messages: the serious ones go, with a stack trace, to the sink that
// the program installs (its standard output).
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "shell/gl_loader.h"

namespace shell {

// Takes one report in pieces, to be written as one unit: the head's two lines, then each
// line of the stack trace and its "\n", then the empty line. It runs inside the driver's GL
// call, so it must not throw.
using GlDebugSink = std::function<void(std::span<const std::string_view> pieces)>;

// Where reports go from now on. Without a sink (the default) nothing is written.
void set_gl_debug_sink(GlDebugSink sink);

// The callback handed to the driver: a reported message goes to the sink. Nothing that
// goes wrong in it leaves it, as it returns into the driver's C frames.
void GLAPIENTRY on_gl_debug_message(GLenum source, GLenum type, GLuint id, GLenum severity,
                                    GLsizei length, const GLchar* message,
                                    const void* user) noexcept;

// Asks the driver of the current context for its messages, when it offers them
// (GL 4.3, KHR_debug or ARB_debug_output). False when it does not.
bool install_gl_debug_output(const GlFunctions& gl, const GlContextInfo& info);

// High or medium severity, and an error, deprecated or undefined behaviour, or a
// portability problem.
bool is_reported_debug_message(GLenum type, GLenum severity);

// The report's text up to the stack trace.
std::string debug_report_head(std::string_view message);

}  // namespace shell
