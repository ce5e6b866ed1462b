#pragma once
// Win32 window messages to the shell's own window events: a pure function of a message's
// values and a little state, so tests hand in synthetic messages on any system.
#include <cstdint>
#include <optional>
#include <vector>

#include "shell/window_event.h"

namespace shell::win32 {

struct Message {
  std::uint32_t id = 0;
  std::uint64_t wparam = 0;
  std::int64_t lparam = 0;
};

// What the translation keeps from one message to the next.
struct EventState {
  std::uint32_t client_width = 0;  // as the last WM_SIZE gave it
  std::uint32_t client_height = 0;
  bool cursor_inside = false;   // a motion came in since the last leave
  char16_t high_surrogate = 0;  // the first half of a character, waiting for its second
  bool destroyed = false;       // WM_DESTROY came: nothing follows the close request
};

struct Translation {
  // The pointer came in: the window must ask for WM_MOUSELEAVE (TrackMouseEvent).
  bool track_leave = false;
};

// Appends the events that `message` stands for (often none). Pointer messages outside the
// client area are dropped: the shell never captures the pointer, so a release out there is
// never reported, even where the window system delivers one.
Translation translate_message(const Message& message, EventState& state,
                              std::vector<WindowEvent>& out);

// The key of a key message: a named key, Key::Other for another key the system defines,
// none for a code that is no key. The scan code and the extended flag tell left from right.
std::optional<Key> key_from_virtual_key(std::uint32_t virtual_key, std::uint32_t scan_code,
                                        bool extended);

}  // namespace shell::win32
