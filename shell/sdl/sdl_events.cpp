#include "shell/sdl/sdl_events.h"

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

std::vector<char32_t> decode_utf8(std::string_view text) {
  std::vector<char32_t> characters;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      c = lead & 0x1F;
      smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      c = lead & 0x0F;
      smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      c = lead & 0x07;
      smallest = 0x10000;
    } else {
      ++i;  // a stray continuation byte or an invalid lead
      continue;
    }
    bool valid = i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
      } else {
        c = (c << 6) | (next & 0x3F);
      }
    }
    if (valid && c >= smallest && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) {
      characters.push_back(c);
      i += length;
    } else {
      ++i;  // resynchronise on the next byte
    }
  }
  return characters;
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
      for (char32_t c : decode_utf8(event.text.text)) out.push_back(CharacterTyped{c});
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
