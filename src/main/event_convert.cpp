/*
 * Translates shell window events into GUI input, and tells whether an event asks for a redraw or
 * ends the program. convert_event dispatches on the event's type with std::visit. Cursor
 * coordinates are recentred on the client area using the size passed in, so callers supply the
 * size with each event. Keys and mouse buttons map name by name through the shared lists.
 */
#include "src/main/event_convert.h"

#include <type_traits>

#include "base/utf8.h"

namespace {

// The two enumerations are made from the same lists (base/keys.h): name by name.
gui::Key gui_key(shell::Key key) {
  switch (key) {
#define QUORVEL_KEY_CASE(name) \
  case shell::Key::name:       \
    return gui::Key::name;
    QUORVEL_KEYS(QUORVEL_KEY_CASE)
#undef QUORVEL_KEY_CASE
  }
  // Reached only for a value outside the listed names.
  return gui::Key::Other;
}

gui::MouseButton gui_button(shell::MouseButton button) {
  switch (button) {
#define QUORVEL_BUTTON_CASE(name) \
  case shell::MouseButton::name:  \
    return gui::MouseButton::name;
    QUORVEL_MOUSE_BUTTONS(QUORVEL_BUTTON_CASE)
#undef QUORVEL_BUTTON_CASE
  }
  return gui::MouseButton::Other;
}

// Editing keys arrive as key events; their characters would only duplicate them.
bool is_control_character(char32_t c) {
  // These are backspace, tab, line feed, carriage return, escape and delete.
  return c == 0x08 || c == 0x09 || c == 0x0A || c == 0x0D || c == 0x1B || c == 0x7F;
}

}  // namespace

std::optional<gui::Input> convert_event(const shell::WindowEvent& event,
                                        std::optional<shell::ClientSize> size) {
  if (!size) return std::nullopt;
  const double w = size->width;
  const double h = size->height;
  return std::visit(
      [&](const auto& e) -> std::optional<gui::Input> {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, shell::Resized>) {
          return gui::ResizeInput{static_cast<double>(e.width), static_cast<double>(e.height)};
        } else if constexpr (std::is_same_v<E, shell::CharacterTyped>) {
          // These still give a TextInput, but an empty one, so no character is inserted.
          if (is_control_character(e.character)) return gui::TextInput{};
          // Never hand the GUI invalid UTF-8: a code point that is no character is dropped.
          if (!base::is_scalar_value(e.character)) return std::nullopt;
          return gui::TextInput{base::utf8_of(e.character)};
        } else if constexpr (std::is_same_v<E, shell::KeyChanged>) {
          if (!e.key) return std::nullopt;
          if (e.pressed) return gui::KeyPressInput{gui_key(*e.key)};
          return gui::KeyReleaseInput{gui_key(*e.key)};
        } else if constexpr (std::is_same_v<E, shell::CursorMoved>) {
          // The origin moves to the centre and y points up: in an 800×600 area, the cursor at
          // (500, 100) gives (100, 200).
          return gui::MotionInput{e.x - w / 2, h / 2 - e.y};
        } else if constexpr (std::is_same_v<E, shell::WheelLines>) {
          // One notch becomes 10 units and the vertical sign flips, so dy 1 (turned away from the
          // user) gives -10.
          return gui::ScrollInput{10 * e.dx, -10 * e.dy};
        } else if constexpr (std::is_same_v<E, shell::WheelPixels>) {
          return gui::ScrollInput{e.dx, -e.dy};
        } else if constexpr (std::is_same_v<E, shell::MouseButtonChanged>) {
          if (e.pressed) return gui::ButtonPressInput{gui_button(e.button)};
          return gui::ButtonReleaseInput{gui_button(e.button)};
        } else if constexpr (std::is_same_v<E, shell::FocusChanged>) {
          return gui::FocusInput{e.gained};
        } else {
          // moved, close request, dropped file, enter/leave, wake-up, refresh
          return std::nullopt;
        }
      },
      event);
}

bool asks_redraw(const shell::WindowEvent& event) {
  return std::holds_alternative<shell::Refresh>(event);
}

bool ends_program(const shell::WindowEvent& event) {
  if (std::holds_alternative<shell::CloseRequest>(event)) return true;
  const auto* key = std::get_if<shell::KeyChanged>(&event);
  // Escape ends the program on release as well as on press. A key the shell does not know (no key)
  // never does.
  return key != nullptr && key->key == shell::Key::Escape;
}
