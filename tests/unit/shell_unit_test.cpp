// The SDL shell's pure pieces: SDL events to window events and the swap-control test.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/sdl/sdl_events.h"
#include "shell/sdl/swap_control.h"
#include "tests/support/window_event_text.h"

namespace {

using shell::WindowEvent;
using test_support::text_of;

constexpr std::uint32_t our_window = 7;
// The last two values bound the client area: motion at 339,99 arrives, while 340,50 and 10,100 are
// dropped. Every helper below stamps our_window (7) into its event, and ids 8 or 0 are filtered
// out.
const shell::SdlEventContext context{our_window, 340, 100};

// Each call starts from an empty output vector, so the result holds only what this one event
// yields: nothing, one entry, or two for a key that also types a character. text_of turns each
// WindowEvent into a string, so the tests compare readable texts.
std::vector<std::string> translated(const SDL_Event& event) {
  std::vector<WindowEvent> out;
  shell::translate_sdl_event(event, context, out);
  std::vector<std::string> texts;
  for (const WindowEvent& e : out) texts.push_back(text_of(e));
  return texts;
}

// The SDL_Event is value-initialised, so every field not set here is zero. id defaults to our
// window and is overridden only to test that other windows' events are dropped.
SDL_Event window_event(std::uint8_t kind, int data1 = 0, int data2 = 0,
                       std::uint32_t id = our_window) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = id;
  e.window.event = kind;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

// Both the keycode and the scancode are set because the expected text carries the scancode and the
// Key found for the keycode. mod defaults to no modifiers. Ctrl turns Backspace's U+8 into U+7F
// and Return's U+D into U+A, and Alt suppresses the character.
SDL_Event key_event(bool down, SDL_Keycode sym, SDL_Scancode scancode, std::uint16_t mod = 0) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = our_window;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event motion(int x, int y, std::uint32_t id = our_window) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = id;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event button(bool down, std::uint8_t which, int x, int y, std::uint32_t id = our_window) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = id;
  e.button.button = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Only the precise fields are set, and the rest stay zero, so the expected line counts come from
// preciseX and preciseY.
SDL_Event wheel(float x, float y, std::uint32_t direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = our_window;
  e.wheel.preciseX = x;
  e.wheel.preciseY = y;
  e.wheel.direction = direction;
  return e;
}

// strncpy copies at most size - 1 bytes into the zeroed buffer, so the last byte stays NUL and the
// text is always terminated.
SDL_Event text_input(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = our_window;
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  return e;
}

using Texts = std::vector<std::string>;

// Builds the expected text for a key event, for example "key down 41 " plus the Key's number. The
// unknown key is written out by hand instead, as "key down 250 none".
std::string key_text(bool down, SDL_Scancode scancode, shell::Key key) {
  return std::string(down ? "key down " : "key up ") + std::to_string(scancode) + " " +
         std::to_string(static_cast<int>(key));
}

TEST(SdlEvents, WindowEventsOfOurWindow) {
  struct Case {
    SDL_Event event;
    Texts expected;
  };
  // A negative size is clamped: -3,0 becomes "resized 0x0". SHOWN and a CLOSE for window 8
  // translate to nothing.
  const Case cases[] = {
      {window_event(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 120), {"resized 400x120"}},
      // SDL follows RESIZED with SIZE_CHANGED; one of them is enough.
      {window_event(SDL_WINDOWEVENT_RESIZED, 400, 120), {}},
      {window_event(SDL_WINDOWEVENT_SIZE_CHANGED, -3, 0), {"resized 0x0"}},
      {window_event(SDL_WINDOWEVENT_MOVED, 10, -20), {"moved 10,-20"}},
      {window_event(SDL_WINDOWEVENT_CLOSE), {"close"}},
      {window_event(SDL_WINDOWEVENT_FOCUS_GAINED), {"focus gained"}},
      {window_event(SDL_WINDOWEVENT_FOCUS_LOST), {"focus lost"}},
      {window_event(SDL_WINDOWEVENT_ENTER), {"entered"}},
      {window_event(SDL_WINDOWEVENT_LEAVE), {"left"}},
      // X keeps no pixels of a covered window: they must be drawn again.
      {window_event(SDL_WINDOWEVENT_EXPOSED), {"refresh"}},
      {window_event(SDL_WINDOWEVENT_SHOWN), {}},
      {window_event(SDL_WINDOWEVENT_CLOSE, 0, 0, our_window + 1), {}},
  };
  for (const Case& c : cases) {
    // int{} widens the uint8_t kind, so a failure prints a number and not a raw character.
    EXPECT_EQ(translated(c.event), c.expected) << int{c.event.window.event};
  }
  // SDL_QUIT carries no window id, yet it maps to the same "close" as the window's own close
  // event.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(translated(quit), Texts{"close"});
}

TEST(SdlEvents, DroppedFileKeepsItsPath) {
  // The path is a mutable array because drop.file is a non-const char pointer. A null file yields
  // no event at all.
  char path[] = "/tmp/some file.txt";
  SDL_Event e{};
  e.type = SDL_DROPFILE;
  e.drop.file = path;
  EXPECT_EQ(translated(e), Texts{"dropped /tmp/some file.txt"});
  e.drop.file = nullptr;
  EXPECT_EQ(translated(e), Texts{});
}

TEST(SdlEvents, TextInputGivesOneEventPerCharacter) {
  // a, e acute, euro sign, a character beyond the BMP, no-break space.
  EXPECT_EQ(translated(text_input("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xC2\xA0")),
            (Texts{"char U+61", "char U+E9", "char U+20AC", "char U+1F600", "char U+A0"}));
  // Malformed bytes are dropped, the characters around them kept.
  EXPECT_EQ(translated(text_input("x\xFFy\xC3")), (Texts{"char U+78", "char U+79"}));
  EXPECT_EQ(translated(text_input("\xED\xA0\x80z")), (Texts{"char U+7A"}));  // a surrogate
  EXPECT_EQ(translated(text_input("\xC0\xAFq")), (Texts{"char U+71"}));      // overlong
}

TEST(SdlEvents, KeysAndTheCharactersWindowsWouldType) {
  struct Case {
    SDL_Event event;
    Texts expected;
  };
  using K = shell::Key;
  // Tab has no Key of its own (Other), yet it still types U+9. Keypad Enter types U+D like Return.
  const Case cases[] = {
      {key_event(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE),
       {key_text(true, SDL_SCANCODE_ESCAPE, K::Escape), "char U+1B"}},
      {key_event(false, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE),
       {key_text(false, SDL_SCANCODE_ESCAPE, K::Escape)}},
      {key_event(true, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE),
       {key_text(true, SDL_SCANCODE_BACKSPACE, K::Backspace), "char U+8"}},
      {key_event(true, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_LCTRL),
       {key_text(true, SDL_SCANCODE_BACKSPACE, K::Backspace), "char U+7F"}},
      {key_event(true, SDLK_RETURN, SDL_SCANCODE_RETURN),
       {key_text(true, SDL_SCANCODE_RETURN, K::Return), "char U+D"}},
      {key_event(true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RCTRL),
       {key_text(true, SDL_SCANCODE_RETURN, K::Return), "char U+A"}},
      {key_event(true, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER),
       {key_text(true, SDL_SCANCODE_KP_ENTER, K::KeypadEnter), "char U+D"}},
      {key_event(true, SDLK_TAB, SDL_SCANCODE_TAB),
       {key_text(true, SDL_SCANCODE_TAB, K::Other), "char U+9"}},
      {key_event(true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT),
       {key_text(true, SDL_SCANCODE_RETURN, K::Return)}},
      // Delete types nothing on Windows either.
      {key_event(true, SDLK_DELETE, SDL_SCANCODE_DELETE),
       {key_text(true, SDL_SCANCODE_DELETE, K::Delete)}},
      // Letters come as text input of their own.
      {key_event(true, SDLK_a, SDL_SCANCODE_A), {key_text(true, SDL_SCANCODE_A, K::A)}},
      {key_event(false, SDLK_e, SDL_SCANCODE_E), {key_text(false, SDL_SCANCODE_E, K::E)}},
      {key_event(true, SDLK_LGUI, SDL_SCANCODE_LGUI),
       {key_text(true, SDL_SCANCODE_LGUI, K::LeftSystem)}},
      {key_event(true, SDLK_F5, SDL_SCANCODE_F5), {key_text(true, SDL_SCANCODE_F5, K::Other)}},
      {key_event(true, SDLK_UNKNOWN, static_cast<SDL_Scancode>(250)), {"key down 250 none"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(translated(c.event), c.expected) << c.event.key.keysym.sym;
  }
}

// Every keycode SDL can report: the characters' codes and the scancode-made ones.
std::vector<SDL_Keycode> every_sdl_keycode() {
  // Codes 0 to 0x7F cover the keycodes that are character codes, 0 being SDLK_UNKNOWN.
  // SDL_SCANCODE_TO_KEYCODE sets SDL's scancode mask bit, so the scancode-made codes never collide
  // with those.
  std::vector<SDL_Keycode> codes;
  for (SDL_Keycode c = 0; c < 0x80; ++c) codes.push_back(c);
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    codes.push_back(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(s)));
  }
  return codes;
}

TEST(SdlEvents, KeyNames) {
  std::set<shell::Key> reached;
  for (SDL_Keycode code : every_sdl_keycode()) {
    const std::optional<shell::Key> key = shell::key_from_sdl(code);
    // Only the unknown key comes without a key; only the Escape key may end the program.
    EXPECT_EQ(key.has_value(), code != SDLK_UNKNOWN) << code;
    if (!key) continue;
    // Escape must map one-to-one: no other code may produce Key::Escape, and SDLK_ESCAPE must
    // produce nothing else.
    EXPECT_EQ(*key == shell::Key::Escape, code == SDLK_ESCAPE) << code;
    reached.insert(*key);
  }
  // No key the program names is lost on the way.
#define QUORVEL_EXPECT_REACHED(name) EXPECT_TRUE(reached.contains(shell::Key::name)) << #name;
  // QUORVEL_KEYS is handed the one-argument macro and expands it once per key name, so each named
  // key gets its own check that some SDL code reached it.
  QUORVEL_KEYS(QUORVEL_EXPECT_REACHED)
#undef QUORVEL_EXPECT_REACHED
}

TEST(SdlEvents, PointerOutsideTheClientAreaNeverArrives) {
  // Inside, the corners included.
  EXPECT_EQ(translated(motion(0, 0)), Texts{"cursor 0,0"});
  // The area is x 0..339 and y 0..99. The far corner still counts as inside, and one pixel more in
  // either direction is outside.
  EXPECT_EQ(translated(motion(339, 99)), Texts{"cursor 339,99"});
  // Outside: what X's implicit grab delivers while a button is held.
  for (const SDL_Event& e : {motion(-1, 50), motion(340, 50), motion(10, 100), motion(10, -5)}) {
    EXPECT_EQ(translated(e), Texts{}) << e.motion.x << "," << e.motion.y;
  }
  // SDL reports motion after the pointer left with no window.
  EXPECT_EQ(translated(motion(10, 10, 0)), Texts{});
  // X says the pointer is outside; SDL's positions are clamped to the window's edge.
  shell::SdlEventContext outside = context;
  // With pointer_outside set, even in-range motion, buttons, wheel and Enter are dropped. Leave
  // still arrives, as checked just below.
  outside.pointer_outside = true;
  for (const SDL_Event& e :
       {motion(339, 50), button(false, SDL_BUTTON_LEFT, 339, 50),
        button(true, SDL_BUTTON_RIGHT, 0, 0), wheel(0, 1), window_event(SDL_WINDOWEVENT_ENTER)}) {
    std::vector<WindowEvent> out;
    shell::translate_sdl_event(e, outside, out);
    EXPECT_TRUE(out.empty()) << e.type;
  }
  std::vector<WindowEvent> out;
  shell::translate_sdl_event(window_event(SDL_WINDOWEVENT_LEAVE), outside, out);
  EXPECT_EQ(out.size(), 1u);

  // Buttons are numbered Left 0, Right 1, Middle 2, X1 3. A release at 400,5, outside the 340-wide
  // area, is dropped, and so is one with window id 0.
  EXPECT_EQ(translated(button(true, SDL_BUTTON_LEFT, 5, 5)), Texts{"button down 0"});
  EXPECT_EQ(translated(button(false, SDL_BUTTON_LEFT, 5, 5)), Texts{"button up 0"});
  EXPECT_EQ(translated(button(false, SDL_BUTTON_LEFT, 400, 5)), Texts{});
  EXPECT_EQ(translated(button(false, SDL_BUTTON_LEFT, 5, 5, 0)), Texts{});
  EXPECT_EQ(translated(button(true, SDL_BUTTON_RIGHT, 5, 5)), Texts{"button down 1"});
  EXPECT_EQ(translated(button(true, SDL_BUTTON_MIDDLE, 5, 5)), Texts{"button down 2"});
  EXPECT_EQ(translated(button(true, SDL_BUTTON_X1, 5, 5)), Texts{"button down 3"});
}

TEST(SdlEvents, WheelInLinesAwayFromTheUser) {
  EXPECT_EQ(translated(wheel(0, 1)), Texts{"wheel 0,1"});
  EXPECT_EQ(translated(wheel(0, -2)), Texts{"wheel 0,-2"});
  // FLIPPED negates the vertical amount, so the sign always means the same direction whatever the
  // system setting.
  EXPECT_EQ(translated(wheel(0, 1, SDL_MOUSEWHEEL_FLIPPED)), Texts{"wheel 0,-1"});
  // The vertical wheel only, as the Windows wheel message gives it.
  EXPECT_EQ(translated(wheel(3, 0)), Texts{});
  EXPECT_EQ(translated(wheel(3, 1)), Texts{"wheel 0,1"});
}

// The SDL_Event is value-initialised with only the type set; a finger-down yields nothing.
TEST(SdlEvents, TouchIsNeverDelivered) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  EXPECT_EQ(translated(e), Texts{});
}

// Names must match whole words: "GLX_EXT_swap_control_tear" and "GLX_EXT_swap_controlX" do not
// count, and an empty list is false.
TEST(SwapControl, NamesSdlUses) {
  EXPECT_TRUE(shell::lists_swap_control("GLX_ARB_create_context GLX_EXT_swap_control"));
  EXPECT_TRUE(shell::lists_swap_control("GLX_MESA_swap_control"));
  EXPECT_TRUE(shell::lists_swap_control("GLX_SGI_swap_control GLX_EXT_visual_info"));
  EXPECT_FALSE(shell::lists_swap_control(""));
  EXPECT_FALSE(shell::lists_swap_control("GLX_EXT_swap_control_tear GLX_ARB_multisample"));
  EXPECT_FALSE(shell::lists_swap_control("GLX_EXT_swap_controlX"));
}

}  // namespace
