#pragma once
// The driver's debug messages: the serious ones go to the sink that the program installs,
// which writes the report (with the calling thread's stack trace) to its standard output.
#include <functional>
#include <string>
#include <string_view>

#include "gl/context.h"
#include "gl/functions.h"

namespace gl {

// Takes the text of one serious message. It runs inside the driver's GL call, on the thread
// that made it, so it must not throw.
using DebugSink = std::function<void(std::string_view message)>;

// Where reports go from now on. Without a sink (the default) nothing is written.
void set_debug_sink(DebugSink sink);

// The callback handed to the driver: a reported message goes to the sink. Nothing that
// goes wrong in it leaves it, as it returns into the driver's C frames.
void GLAPIENTRY on_debug_message(GLenum source, GLenum type, GLuint id, GLenum severity,
                                 GLsizei length, const GLchar* message, const void* user) noexcept;

// Asks the driver of the current context for its messages, when it offers them
// (GL 4.3, KHR_debug or ARB_debug_output). False when it does not.
bool install_debug_output(const Functions& gl, const ContextInfo& info);

// High or medium severity, and an error, deprecated or undefined behaviour, or a
// portability problem.
bool is_reported_debug_message(GLenum type, GLenum severity);

// The report's text up to the stack trace: two lines.
std::string debug_report_head(std::string_view message);

}  // namespace gl
