#pragma once
// Input as the GUI takes it: plain values in arrival order. Positions are GUI
// coordinates (origin at the window's centre, y upward).
#include <cstdint>
#include <string>
#include <variant>

namespace gui {

enum class Key : std::uint8_t {
  Escape,
  Backspace,
  Delete,
  Return,
  KeypadEnter,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  A,
  E,
  LeftCtrl,
  RightCtrl,
  LeftShift,
  RightShift,
  LeftAlt,
  RightAlt,
  LeftSystem,
  RightSystem,
  Other,
};

enum class MouseButton : std::uint8_t { Left, Right, Middle, Other };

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
