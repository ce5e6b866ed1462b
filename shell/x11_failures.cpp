// Kept apart: Xlib's macros (None, Bool, Status) must not reach the rest of the shell.
#include "shell/x11_failures.h"

#include <X11/Xlib.h>

namespace shell {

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
