#pragma once
// The driver's debug messages: the serious ones go to standard output with a stack trace.
#include <string>
#include <string_view>

#include "shell/gl_loader.h"

namespace shell {

// Asks the driver of the current context for its messages, when it offers them
// (GL 4.3, KHR_debug or ARB_debug_output). False when it does not.
bool install_gl_debug_output(const GlFunctions& gl, const GlContextInfo& info);

// High or medium severity, and an error, deprecated or undefined behaviour, or a
// portability problem.
bool is_reported_debug_message(GLenum type, GLenum severity);

// The report's text up to the stack trace.
std::string debug_report_head(std::string_view message);

}  // namespace shell
