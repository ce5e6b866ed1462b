#pragma once
// Whether the window's GLX screen offers a swap interval. SDL answers -1 both when the
// extension is missing and when setting the interval failed, so we read the list ourselves.
#include <string_view>

struct SDL_Window;

namespace shell {

enum class SwapControl { Offered, NotOffered, Unknown };

SwapControl swap_control_offered(SDL_Window* window);

// The swap-control extensions SDL's X11 backend uses, in a GLX extension list.
bool lists_swap_control(std::string_view glx_extensions);

}  // namespace shell
