// Kept apart: Xlib's macros (None, Bool, Status) must not reach the rest of the shell.
#include "shell/sdl/x11_pointer.h"

#include <SDL_syswm.h>

namespace shell {

// Zero when SDL cannot report the window's info or runs on another video driver; x11_pointer_place
// then rejects every message.
unsigned long x11_window_of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

std::optional<PointerPlace> x11_pointer_place(const SDL_SysWMmsg* message, unsigned long x_window) {
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11 || x_window == 0) {
    return std::nullopt;
  }
  const XEvent& event = message->msg.x11.event;
  // xany is the header shared by every event type, so events for other X windows are dropped
  // before the type is read.
  if (event.xany.window != x_window) return std::nullopt;
  // Each type keeps the pointer position, relative to the event's window, in its own union member.
  switch (event.type) {
    case MotionNotify:
      return PointerPlace{event.xmotion.x, event.xmotion.y};
    case ButtonPress:
    case ButtonRelease:
      return PointerPlace{event.xbutton.x, event.xbutton.y};
    case EnterNotify:
    case LeaveNotify:
      return PointerPlace{event.xcrossing.x, event.xcrossing.y};
    default:
      return std::nullopt;
  }
}

}  // namespace shell
