#pragma once
// Where X says the pointer is. SDL clamps the positions it reports to the window and,
// after a release outside it, claims the pointer came back; the raw X events tell the truth.
#include <SDL.h>

#include <optional>

namespace shell {

struct PointerPlace {
  int x = 0;  // window coordinates
  int y = 0;
};

// Our X window's id, or 0 when SDL does not run on X11.
unsigned long x11_window_of(SDL_Window* window);

// For a raw X pointer event (motion, button, crossing) on `x_window`: the pointer's place.
std::optional<PointerPlace> x11_pointer_place(const SDL_SysWMmsg* message, unsigned long x_window);

}  // namespace shell
