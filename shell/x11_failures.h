#pragma once
// What went wrong with the X display, in words.
#include <string>
#include <string_view>

namespace shell {

// Why no X display could be opened, naming the display Xlib would open.
std::string display_open_error(std::string_view detail);

}  // namespace shell
