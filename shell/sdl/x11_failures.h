#pragma once
// Xlib's error and I/O error handlers, routed to the window's failure hooks. Xlib calls
// them from inside its own C code, which must not be unwound: a refused request is only
// noted there and raised once the SDL call that met it has returned; a lost connection
// leaves nothing to return to, so its hook ends the process.
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "shell/window.h"

namespace shell {

// Puts back the handlers found at the install when it goes, which must be after SDL has
// closed its display: errors of the release itself then still reach ours, unraised.
struct XFailureHandlers {
  bool installed = false;
  XFailureHandlers() = default;
  XFailureHandlers(const XFailureHandlers&) = delete;
  XFailureHandlers& operator=(const XFailureHandlers&) = delete;
  ~XFailureHandlers();
};

// Installs the handlers whose hook is set; they are the process's, so one window at a
// time. To be called before SDL opens its display: SDL's own error handler then passes
// errors on to ours, and SDL puts ours back before it closes the display at the end.
void install_x_failure_handlers(XFailureHandlers& installed, const FailureHook& refused,
                                const FailureHook& lost);

// The first request refused since the last call, as its message; none when none was.
std::optional<std::string> take_refused_request();

// Hands a refused request, if there was one, to the hook; it may throw.
void raise_refused_request(std::source_location where = std::source_location::current());

// Why no X display could be opened, naming the display Xlib would open.
std::string display_open_error(std::string_view detail);

}  // namespace shell
