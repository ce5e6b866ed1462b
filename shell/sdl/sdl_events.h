#pragma once
// SDL events to the shell's own window events: a pure function, so tests can hand in
// synthetic SDL events.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "shell/window_event.h"

namespace shell {

struct SdlEventContext {
  std::uint32_t window_id = 0;  // our window's SDL id
  int client_width = 0;         // the client area now
  int client_height = 0;
  // X put the pointer outside the client area with the event behind this one. SDL clamps
  // its own positions to the window, so they cannot tell.
  bool pointer_outside = false;
};

// Appends the window events that `event` stands for (often none, sometimes several).
// The caller still owns a dropped file's string and frees it afterwards.
void translate_sdl_event(const SDL_Event& event, const SdlEventContext& context,
                         std::vector<WindowEvent>& out);

// None for SDLK_UNKNOWN; Key::Other for a key the shell does not name.
std::optional<Key> key_from_sdl(SDL_Keycode keycode);

}  // namespace shell
