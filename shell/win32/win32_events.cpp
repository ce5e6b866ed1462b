/*
 * Turns raw Win32 message values into the shell's window events without calling the system, so
 * synthetic messages take the same path. `translate_message` dispatches on the message id, unpacks
 * `wparam` and `lparam`, updates `EventState` and appends zero or more events. Its result only
 * tells the caller to ask for a leave notification. Keys go through `key_from_virtual_key`,
 * characters through `take_code_unit` and buttons through `button_of`. After WM_DESTROY every
 * further message is ignored.
 */
#include "shell/win32/win32_events.h"

#include "shell/win32/message_codes.h"

namespace shell::win32 {
namespace {

std::uint16_t low_word(std::uint64_t value) {
  // Takes bits 0–15 (and, below, 16–31): for `lparam` 0x00500140 that gives 0x140 = 320 and 0x50 =
  // 80.
  return static_cast<std::uint16_t>(value & 0xFFFF);
}
std::uint16_t high_word(std::uint64_t value) {
  return static_cast<std::uint16_t>((value >> 16) & 0xFFFF);
}
// Positions in lparam are signed 16-bit: left of or above the client area they are negative.
int signed_low(std::int64_t value) {
  // Example: a low word of 0xFFF6 becomes -10, ten pixels left of the client area.
  return static_cast<std::int16_t>(low_word(static_cast<std::uint64_t>(value)));
}
int signed_high(std::int64_t value) {
  return static_cast<std::int16_t>(high_word(static_cast<std::uint64_t>(value)));
}

// The client area spans [0, width) × [0, height). While minimized both are 0, so no point is
// inside. Negative coordinates fail the first tests before the unsigned casts.
bool inside_client(const EventState& state, int x, int y) {
  return x >= 0 && y >= 0 && static_cast<std::uint32_t>(x) < state.client_width &&
         static_cast<std::uint32_t>(y) < state.client_height;
}

bool is_high_surrogate(std::uint32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(std::uint32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// WM_CHAR brings UTF-16 code units; a character beyond U+FFFF comes as two messages.
void take_code_unit(std::uint64_t wparam, EventState& state, std::vector<WindowEvent>& out) {
  // The pending half is taken and cleared first, so it pairs only with the very next WM_CHAR; any
  // other unit in between drops it. Values above 0xFFFF cannot be code units and are dropped too.
  const char16_t pending = state.high_surrogate;
  state.high_surrogate = 0;
  if (wparam > 0xFFFF) return;
  const auto unit = static_cast<std::uint32_t>(wparam);
  if (is_high_surrogate(unit)) {
    state.high_surrogate = static_cast<char16_t>(unit);  // a lone high one before it is dropped
  } else if (is_low_surrogate(unit)) {
    // A low surrogate with no pending high one is dropped.
    if (pending != 0) {
      // Example: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      out.push_back(CharacterTyped{0x10000 + ((static_cast<char32_t>(pending) - 0xD800) << 10) +
                                   (unit - 0xDC00)});
    }
  } else {
    out.push_back(CharacterTyped{unit});
  }
}

// Maps each down/up pair to one button and sets `pressed` for the down message; both X buttons
// become Other, since `wparam` is not read. For any other message it returns `nullopt` and leaves
// `pressed` untouched.
std::optional<MouseButton> button_of(const Message& message, bool& pressed) {
  switch (message.id) {
    case wm::left_button_down:
    case wm::left_button_up:
      pressed = message.id == wm::left_button_down;
      return MouseButton::Left;
    case wm::right_button_down:
    case wm::right_button_up:
      pressed = message.id == wm::right_button_down;
      return MouseButton::Right;
    case wm::middle_button_down:
    case wm::middle_button_up:
      pressed = message.id == wm::middle_button_down;
      return MouseButton::Middle;
    case wm::x_button_down:
    case wm::x_button_up:
      pressed = message.id == wm::x_button_down;
      return MouseButton::Other;
    default:
      return std::nullopt;
  }
}

// Codes the system leaves unassigned or reserved, and those that stand for no key.
bool is_no_key(std::uint32_t code) {
  return code == 0x00 || code == 0x07 || code == 0x0A || code == 0x0B || code == 0x0E ||
         code == 0x0F || (code >= 0x3A && code <= 0x40) || code == 0x5E ||
         (code >= 0x88 && code <= 0x8F) || (code >= 0x97 && code <= 0x9F) || code == 0xB8 ||
         code == 0xB9 || (code >= 0xC1 && code <= 0xDA) || code == 0xE0 ||
         code == vk::process_key || code == vk::packet || code == 0xE8 || code >= 0xFF;
}

}  // namespace

std::optional<Key> key_from_virtual_key(std::uint32_t virtual_key, std::uint32_t scan_code,
                                        bool extended) {
  // Named keys match first. Left or right comes from the extended flag for Ctrl, Alt and Return,
  // and from the scan code for Shift; side-specific codes map directly.
  switch (virtual_key) {
    case vk::escape:
      return Key::Escape;
    case vk::back:
      return Key::Backspace;
    case vk::delete_key:
      return Key::Delete;
    case vk::return_key:
      // The keypad's Enter shares Return's virtual key and differs only by the extended flag.
      return extended ? Key::KeypadEnter : Key::Return;
    case vk::left:
      return Key::Left;
    case vk::right:
      return Key::Right;
    case vk::up:
      return Key::Up;
    case vk::down:
      return Key::Down;
    case vk::home:
      return Key::Home;
    case vk::end:
      return Key::End;
    case vk::key_a:
      return Key::A;
    case vk::key_e:
      return Key::E;
    // Key messages name the side-less codes; the right Ctrl and Alt keys are extended.
    case vk::control:
      return extended ? Key::RightCtrl : Key::LeftCtrl;
    case vk::menu:
      return extended ? Key::RightAlt : Key::LeftAlt;
    case vk::shift:
      return scan_code == right_shift_scan_code ? Key::RightShift : Key::LeftShift;
    case vk::left_control:
      return Key::LeftCtrl;
    case vk::right_control:
      return Key::RightCtrl;
    case vk::left_shift:
      return Key::LeftShift;
    case vk::right_shift:
      return Key::RightShift;
    case vk::left_menu:
      return Key::LeftAlt;
    case vk::right_menu:
      return Key::RightAlt;
    case vk::left_windows:
      return Key::LeftSystem;
    case vk::right_windows:
      return Key::RightSystem;
    default:
      // Any other code is `Key::Other` unless `is_no_key` rejects it.
      if (is_no_key(virtual_key)) return std::nullopt;
      return Key::Other;
  }
}

Translation translate_message(const Message& message, EventState& state,
                              std::vector<WindowEvent>& out) {
  Translation translation;
  if (state.destroyed) return translation;
  switch (message.id) {
    case wm::destroy:
      state.destroyed = true;
      out.push_back(CloseRequest{});
      break;
    case wm::size:
      // A minimized window reports a 0 × 0 client area, so `Resized` carries zeros rather than the
      // `lparam` size.
      if (message.wparam == size_minimized) {
        state.client_width = 0;
        state.client_height = 0;
      } else {
        state.client_width = low_word(static_cast<std::uint64_t>(message.lparam));
        state.client_height = high_word(static_cast<std::uint64_t>(message.lparam));
      }
      out.push_back(Resized{state.client_width, state.client_height});
      break;
    case wm::move:
      out.push_back(Moved{signed_low(message.lparam), signed_high(message.lparam)});
      break;
    case wm::set_focus:
    case wm::kill_focus:
      out.push_back(FocusChanged{message.id == wm::set_focus});
      break;
    case wm::key_down:
    case wm::key_up:
    case wm::sys_key_down:
    case wm::sys_key_up: {
      const bool pressed = message.id == wm::key_down || message.id == wm::sys_key_down;
      // The scan code is 8 bits of `lparam`; with the extended flag, 0x4B is reported as 0xE04B.
      const auto scan_code = static_cast<std::uint32_t>((message.lparam >> scan_code_shift) & 0xFF);
      const bool extended = (message.lparam & extended_key_bit) != 0;
      // Extended keys as the keyboard sends them: 0xE0 before the code.
      out.push_back(
          KeyChanged{pressed, extended ? 0xE000 | scan_code : scan_code,
                     key_from_virtual_key(low_word(message.wparam), scan_code, extended)});
      break;
    }
    case wm::character:
      take_code_unit(message.wparam, state, out);
      break;
    // WM_SYSCHAR is Alt with a key: a menu shortcut, not typing.
    case wm::mouse_move: {
      const int x = signed_low(message.lparam);
      const int y = signed_high(message.lparam);
      // Motion outside the client area is dropped and does not clear `cursor_inside`; only
      // WM_MOUSELEAVE does.
      if (!inside_client(state, x, y)) break;
      // The first motion after a leave reports the entry and asks for leave tracking again, since
      // each TrackMouseEvent request ends with its WM_MOUSELEAVE.
      if (!state.cursor_inside) {
        state.cursor_inside = true;
        translation.track_leave = true;
        out.push_back(CursorEntered{});
      }
      out.push_back(CursorMoved{static_cast<double>(x), static_cast<double>(y)});
      break;
    }
    case wm::mouse_leave:
      if (state.cursor_inside) {
        state.cursor_inside = false;
        out.push_back(CursorLeft{});
      }
      break;
    case wm::mouse_wheel: {
      // The signed high word of `wparam`: a delta of twice `wheel_delta` gives 2 lines, and a
      // negative delta gives negative lines.
      const int delta = static_cast<std::int16_t>(high_word(message.wparam));
      if (delta != 0) out.push_back(WheelLines{0, static_cast<double>(delta) / wheel_delta});
      break;
    }
    default: {
      bool pressed = false;
      if (const std::optional<MouseButton> button = button_of(message, pressed)) {
        // Button positions come in `lparam` as for motion; a press or release outside the client
        // area is dropped.
        if (inside_client(state, signed_low(message.lparam), signed_high(message.lparam))) {
          out.push_back(MouseButtonChanged{pressed, *button});
        }
      }
      break;
    }
  }
  return translation;
}

}  // namespace shell::win32
