// Kept apart: Xlib's macros (None, Bool, Status) must not reach the rest of the shell.
#include "shell/sdl/swap_control.h"

#include <GL/glx.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include <array>

namespace shell {

bool lists_swap_control(std::string_view glx_extensions) {
  constexpr std::array<std::string_view, 3> names = {
      "GLX_EXT_swap_control", "GLX_MESA_swap_control", "GLX_SGI_swap_control"};
  // Names must match whole: "GLX_EXT_swap_control_tear" is no hit, and an empty name from doubled
  // spaces matches nothing.
  std::string_view rest = glx_extensions;
  while (!rest.empty()) {
    const std::size_t blank = rest.find(' ');
    const std::string_view name = rest.substr(0, blank);
    for (std::string_view wanted : names) {
      if (name == wanted) return true;
    }
    // No blank left: that was the last name.
    if (blank == std::string_view::npos) break;
    rest.remove_prefix(blank + 1);
  }
  return false;
}

SwapControl swap_control_offered(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo needs the version filled in first.
  SDL_VERSION(&info.version);
  // Unknown when SDL cannot describe the window or the window is not on X11; the list read below
  // exists only on X11.
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return SwapControl::Unknown;
  }
  Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) {
    return SwapControl::Unknown;
  }
  const char* list = glXQueryExtensionsString(display, XScreenNumberOfScreen(attributes.screen));
  // A screen that gives no list counts as offering nothing, not as unknown.
  if (list == nullptr) return SwapControl::NotOffered;
  return lists_swap_control(list) ? SwapControl::Offered : SwapControl::NotOffered;
}

}  // namespace shell
