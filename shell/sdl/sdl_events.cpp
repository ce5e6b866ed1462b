#include "shell/sdl/sdl_events.h"

#include <string_view>

#include "base/utf8.h"

namespace shell {
namespace {

bool inside_client(const SdlEventContext& context, int x, int y) {
  return x >= 0 && y >= 0 && x < context.client_width && y < context.client_height;
}

MouseButton button_from_sdl(std::uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return MouseButton::Other;
  }
}

// Windows hands these keys to the program as characters too (WM_CHAR), after the key
// itself; SDL sends no text for them, so the shell makes the same characters.
std::optional<char32_t> control_character(const SDL_KeyboardEvent& key) {
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  if ((key.keysym.mod & KMOD_ALT) != 0) return std::nullopt;  // system keys there
  switch (key.keysym.sym) {
    case SDLK_BACKSPACE:
      return ctrl ? U'\x7F' : U'\b';
    case SDLK_TAB:
      return ctrl ? std::nullopt : std::optional<char32_t>(U'\t');
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return ctrl ? U'\n' : U'\r';
    case SDLK_ESCAPE:
      return U'\x1B';
    default:
      return std::nullopt;
  }
}

// One event per character of the UTF-8 text; malformed bytes are dropped one by one.
void take_text(std::string_view text, std::vector<WindowEvent>& out) {
  while (!text.empty()) {
    const base::Utf8Sequence sequence = base::decode_utf8_sequence(text);
    if (sequence.valid) out.push_back(CharacterTyped{sequence.code_point});
    text.remove_prefix(sequence.valid ? sequence.length : 1);
  }
}

void translate_window_event(const SDL_WindowEvent& window, const SdlEventContext& context,
                            std::vector<WindowEvent>& out) {
  if (window.windowID != context.window_id) return;
  switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Also sent after SDL_WINDOWEVENT_RESIZED, and for size changes of every origin.
      out.push_back(Resized{static_cast<std::uint32_t>(window.data1 < 0 ? 0 : window.data1),
                            static_cast<std::uint32_t>(window.data2 < 0 ? 0 : window.data2)});
      break;
    case SDL_WINDOWEVENT_MOVED:
      out.push_back(Moved{window.data1, window.data2});
      break;
    case SDL_WINDOWEVENT_CLOSE:
      out.push_back(CloseRequest{});
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.push_back(FocusChanged{true});
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      out.push_back(FocusChanged{false});
      break;
    case SDL_WINDOWEVENT_ENTER:
      // SDL also claims an enter after a release outside, from its clamped position.
      if (!context.pointer_outside) out.push_back(CursorEntered{});
      break;
    case SDL_WINDOWEVENT_LEAVE:
      out.push_back(CursorLeft{});
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      out.push_back(Refresh{});
      break;
    default:
      break;  // shown, hidden, minimised, ...: nothing the program uses
  }
}

}  // namespace

std::optional<Key> key_from_sdl(SDL_Keycode keycode) {
  switch (keycode) {
    case SDLK_UNKNOWN:
      return std::nullopt;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_KP_ENTER:
      return Key::KeypadEnter;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_a:
      return Key::A;
    case SDLK_e:
      return Key::E;
    case SDLK_LCTRL:
      return Key::LeftCtrl;
    case SDLK_RCTRL:
      return Key::RightCtrl;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    case SDLK_LGUI:
      return Key::LeftSystem;
    case SDLK_RGUI:
      return Key::RightSystem;
    default:
      return Key::Other;
  }
}

void translate_sdl_event(const SDL_Event& event, const SdlEventContext& context,
                         std::vector<WindowEvent>& out) {
  switch (event.type) {
    case SDL_QUIT:
      out.push_back(CloseRequest{});
      break;
    case SDL_WINDOWEVENT:
      translate_window_event(event.window, context, out);
      break;
    case SDL_DROPFILE:
      if (event.drop.file != nullptr) out.push_back(FileDropped{event.drop.file});
      break;
    case SDL_TEXTINPUT:
      take_text(event.text.text, out);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool pressed = event.type == SDL_KEYDOWN;
      out.push_back(KeyChanged{pressed, static_cast<std::uint32_t>(event.key.keysym.scancode),
                               key_from_sdl(event.key.keysym.sym)});
      if (pressed) {
        if (std::optional<char32_t> c = control_character(event.key)) {
          out.push_back(CharacterTyped{*c});
        }
      }
      break;
    }
    // While a button is held X keeps sending motion and the release to us even outside
    // the window; the program must see neither.
    case SDL_MOUSEMOTION:
      if (event.motion.windowID == context.window_id && !context.pointer_outside &&
          inside_client(context, event.motion.x, event.motion.y)) {
        out.push_back(
            CursorMoved{static_cast<double>(event.motion.x), static_cast<double>(event.motion.y)});
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.windowID == context.window_id && !context.pointer_outside &&
          inside_client(context, event.button.x, event.button.y)) {
        out.push_back(MouseButtonChanged{event.type == SDL_MOUSEBUTTONDOWN,
                                         button_from_sdl(event.button.button)});
      }
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.windowID != context.window_id || context.pointer_outside) break;
      // Only the vertical wheel: its lines, positive away from the user.
      double dy = event.wheel.preciseY;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      if (dy != 0) out.push_back(WheelLines{0, dy});
      break;
    }
    default:
      break;  // touch, controllers, IME composition, ...: never delivered
  }
}

}  // namespace shell
