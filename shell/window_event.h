#pragma once
// The shell's own record of one window event, free of SDL and Win32 types.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "base/keys.h"

namespace shell {

// Keys the shell can name (base/keys.h). Other keys it knows arrive as Key::Other; keys it
// does not know arrive with no key at all.
enum class Key : std::uint8_t { QUORVEL_KEYS(QUORVEL_ENUMERATOR) };

enum class MouseButton : std::uint8_t { QUORVEL_MOUSE_BUTTONS(QUORVEL_ENUMERATOR) };

struct Resized {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};
struct Moved {
  std::int32_t x = 0;
  std::int32_t y = 0;
};
struct CloseRequest {};
struct FileDropped {
  std::string path;
};
struct CharacterTyped {
  char32_t character = 0;
};
struct FocusChanged {
  bool gained = false;
};
struct KeyChanged {
  bool pressed = false;
  std::uint32_t scan_code = 0;
  std::optional<Key> key;
};
// Client pixels from the client area's top-left corner.
struct CursorMoved {
  double x = 0;
  double y = 0;
};
struct CursorEntered {};
struct CursorLeft {};
// Lines: one notch is 1, positive vertical when turned away from the user.
struct WheelLines {
  double dx = 0;
  double dy = 0;
};
struct WheelPixels {
  double dx = 0;
  double dy = 0;
};
struct MouseButtonChanged {
  bool pressed = false;
  MouseButton button = MouseButton::Left;
};
struct WakeUp {};
// The window's pixels are gone (X keeps none of a window that was covered) and the frame
// must be drawn again.
struct Refresh {};

using WindowEvent = std::variant<Resized, Moved, CloseRequest, FileDropped, CharacterTyped,
                                 FocusChanged, KeyChanged, CursorMoved, CursorEntered, CursorLeft,
                                 WheelLines, WheelPixels, MouseButtonChanged, WakeUp, Refresh>;

}  // namespace shell
