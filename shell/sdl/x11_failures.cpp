// Kept apart: Xlib's macros (None, Bool, Status) must not reach the rest of the shell.
#include "shell/sdl/x11_failures.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace shell {
namespace {

struct Handlers {
  FailureHook refused;
  FailureHook lost;
  XErrorHandler previous_error = nullptr;
  XIOErrorHandler previous_io = nullptr;
  bool error_installed = false;
  bool io_installed = false;
  std::optional<std::string> refusal;  // noted by the handler, not yet raised
  std::uint32_t wake_event = SDL_USEREVENT;
};

Handlers& handlers() {
  static Handlers state;
  return state;
}

std::string refused_request_message(std::string_view error_text, unsigned request_code,
                                    unsigned minor_code, unsigned long resource) {
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, " (request %u.%u, resource 0x%lx)", request_code,
                minor_code, resource);
  std::string message = "the X server refused a request: ";
  message += error_text;
  message += numbers;
  return message;
}

int on_x_error(Display* display, XErrorEvent* error) noexcept {
  Handlers& state = handlers();
  if (state.refusal) return 0;  // the first one tells
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  state.refusal =
      refused_request_message(text, error->request_code, error->minor_code, error->resourceid);
  // SDL may go on waiting when the error came without an event of its own; ours ends
  // the wait, so the refusal is raised now and not at some later input.
  SDL_Event wake{};
  wake.type = state.wake_event;
  SDL_PushEvent(&wake);
  return 0;
}

int on_x_io_error(Display* display) noexcept {
  const int error = errno;
  std::string message = "lost the connection to the X display ";
  message += DisplayString(display);
  message += " (server shut down or killed, or the connection broke)";
  // Xlib often meets the end of the stream with errno left over from a read that found
  // nothing yet: that one tells nothing.
  if (error != 0 && error != EAGAIN && error != EPIPE && error != EINTR) {
    message += ": ";
    message += std::strerror(error);
  }
  const FailureHook& lost = handlers().lost;
  if (lost) lost(message, std::source_location::current());
  return 0;  // a hook that returned: Xlib exits with status 1
}

}  // namespace

void install_x_failure_handlers(XFailureHandlers& installed, const FailureHook& refused,
                                const FailureHook& lost) {
  if (!refused && !lost) return;
  installed.installed = true;
  Handlers& state = handlers();
  state.refused = refused;
  state.lost = lost;
  state.refusal.reset();
  if (refused && !state.error_installed) {
    const std::uint32_t registered = SDL_RegisterEvents(1);
    if (registered != static_cast<std::uint32_t>(-1)) state.wake_event = registered;
    state.previous_error = XSetErrorHandler(on_x_error);
    state.error_installed = true;
  }
  if (lost && !state.io_installed) {
    state.previous_io = XSetIOErrorHandler(on_x_io_error);
    state.io_installed = true;
  }
}

XFailureHandlers::~XFailureHandlers() {
  if (!installed) return;
  Handlers& state = handlers();
  if (state.error_installed) XSetErrorHandler(state.previous_error);
  if (state.io_installed) XSetIOErrorHandler(state.previous_io);
  state = Handlers{};
}

std::optional<std::string> take_refused_request() {
  std::optional<std::string> refusal = std::move(handlers().refusal);
  handlers().refusal.reset();
  return refusal;
}

void raise_refused_request(std::source_location where) {
  std::optional<std::string> refusal = take_refused_request();
  if (refusal && handlers().refused) handlers().refused(*refusal, where);
}

std::string display_open_error(std::string_view detail) {
  const char* name = XDisplayName(nullptr);
  std::string message;
  if (name == nullptr || *name == '\0') {
    message = "no X display to open: none is named (DISPLAY is not set)";
  } else {
    message = "cannot open the X display \"";
    message += name;
    message += "\": no server there, or it refused the connection";
  }
  if (!detail.empty()) {
    message += " (";
    message += detail;
    message += ')';
  }
  return message;
}

}  // namespace shell
