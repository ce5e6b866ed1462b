#pragma once
// Input as the GUI takes it: plain values in arrival order. Positions are GUI
// coordinates (origin at the window's centre, y upward).
#include <cstdint>
#include <string>
#include <variant>

#include "base/keys.h"

namespace gui {

// The keys and buttons the GUI names (base/keys.h), as the shell names them.
enum class Key : std::uint8_t { QUORVEL_KEYS(QUORVEL_ENUMERATOR) };

enum class MouseButton : std::uint8_t { QUORVEL_MOUSE_BUTTONS(QUORVEL_ENUMERATOR) };

// Modifier bits.
inline constexpr std::uint8_t modifier_ctrl = 1;
inline constexpr std::uint8_t modifier_shift = 2;
inline constexpr std::uint8_t modifier_alt = 4;
inline constexpr std::uint8_t modifier_system = 8;

struct ResizeInput {
  double width = 0;
  double height = 0;
};
struct TextInput {
  std::string text;  // one character in UTF-8, or empty for the control characters
};
struct KeyPressInput {
  Key key = Key::Other;
};
struct KeyReleaseInput {
  Key key = Key::Other;
};
struct MotionInput {
  double x = 0;
  double y = 0;
};
struct ScrollInput {
  double dx = 0;
  double dy = 0;
};
struct ButtonPressInput {
  MouseButton button = MouseButton::Left;
};
struct ButtonReleaseInput {
  MouseButton button = MouseButton::Left;
};
struct FocusInput {
  bool focused = false;
};

using Input = std::variant<ResizeInput, TextInput, KeyPressInput, KeyReleaseInput, MotionInput,
                           ScrollInput, ButtonPressInput, ButtonReleaseInput, FocusInput>;

}  // namespace gui
