// Win32 messages to window events, message by message, and the queue that hands them from
// the window's thread to the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "shell/win32/event_queue.h"
#include "shell/win32/message_codes.h"
#include "shell/win32/win32_events.h"
#include "tests/support/window_event_text.h"

namespace {

namespace wm = shell::win32::wm;
using shell::win32::Message;
using test_support::text_of;

// Packs x into the low 16 bits and y into the high 16 bits of an lparam, as pointer, size and move
// messages carry them, so position(10, 20) is 0x0014000A. A negative value keeps only its low
// word, so position(-1, 0) is 0xFFFF and position(100, -40) puts 0xFFD8 in the high word.
std::int64_t position(int x, int y) {
  return static_cast<std::int64_t>((static_cast<std::uint32_t>(y) & 0xFFFF) << 16 |
                                   (static_cast<std::uint32_t>(x) & 0xFFFF));
}

// lparam of a key message: repeat count 1, the scan code, the extended flag, and for a
// release the previous-state and transition bits.
std::int64_t key_bits(std::uint32_t scan_code, bool extended, bool released) {
  // Bits 0 to 15 hold the repeat count of 1 and bits 16 up the scan code, so scan code 0x1D with
  // no flags gives 0x001D0001.
  std::int64_t bits = 1 | static_cast<std::int64_t>(scan_code) << 16;
  // With this bit set the expected text shows the scan code with 0xE0 in front, so 0x1D becomes
  // 0xE01D.
  if (extended) bits |= std::int64_t{1} << 24;
  // A value of 3 shifted by 30 sets bit 30 and bit 31 together.
  if (released) bits |= std::int64_t{3} << 30;
  return bits;
}

// A window of 340 x 100 that has seen its first WM_SIZE.
struct Translator {
  // The 340 x 100 size makes x = 340 or y = 100 fall outside the client area, which the pointer
  // tests rely on.
  shell::win32::EventState state{340, 100};
  // Grows by one entry per message across every call, so a test can check which message asked for
  // leave tracking.
  std::vector<bool> tracked;  // track_leave of each message

  // Translates every message in order into one shared output list and returns the text form of
  // each event. The state is kept between calls, so tests that reuse one Translator depend on what
  // earlier calls did to it.
  std::vector<std::string> operator()(const std::vector<Message>& messages) {
    std::vector<shell::WindowEvent> out;
    for (const Message& message : messages) {
      tracked.push_back(shell::win32::translate_message(message, state, out).track_leave);
    }
    std::vector<std::string> texts;
    for (const shell::WindowEvent& event : out) texts.push_back(text_of(event));
    return texts;
  }
};

using Texts = std::vector<std::string>;

// Builds the expected text from the change, the scan code in decimal and the key's numeric value,
// so ("key down", 0xE01C, Key::KeypadEnter) gives "key down 57372" and that number.
std::string key_text(const char* change, std::uint32_t scan_code, shell::Key key) {
  return std::string(change) + " " + std::to_string(scan_code) + " " +
         std::to_string(static_cast<int>(key));
}

// The virtual key picks the key in most cases. For Return, Ctrl and Alt the extended flag picks
// the variant (0x0D with it is KeypadEnter), and for Shift the scan code does (0x2A left, 0x36
// right). A key without its own name gives Other, and an unassigned or reserved code gives "none".
TEST(Win32Events, KeysFromVirtualKeysScanCodesAndTheExtendedFlag) {
  using shell::Key;
  const struct {
    std::uint32_t message;
    std::uint32_t virtual_key;
    std::uint32_t scan_code;
    bool extended;
    std::string want;
  } cases[] = {
      {wm::key_down, 0x1B, 0x01, false, key_text("key down", 0x01, Key::Escape)},
      {wm::key_up, 0x1B, 0x01, false, key_text("key up", 0x01, Key::Escape)},
      {wm::sys_key_down, 0x1B, 0x01, false, key_text("key down", 0x01, Key::Escape)},
      // Escape is the virtual key, whatever the scan code: a layout may move it.
      {wm::key_down, 0x1B, 0x3A, false, key_text("key down", 0x3A, Key::Escape)},
      {wm::key_down, 0x14, 0x01, false, key_text("key down", 0x01, Key::Other)},
      {wm::key_down, 0x0D, 0x1C, false, key_text("key down", 0x1C, Key::Return)},
      {wm::key_down, 0x0D, 0x1C, true, key_text("key down", 0xE01C, Key::KeypadEnter)},
      {wm::key_down, 0x11, 0x1D, false, key_text("key down", 0x1D, Key::LeftCtrl)},
      {wm::key_up, 0x11, 0x1D, true, key_text("key up", 0xE01D, Key::RightCtrl)},
      {wm::key_down, 0x10, 0x2A, false, key_text("key down", 0x2A, Key::LeftShift)},
      {wm::key_down, 0x10, 0x36, false, key_text("key down", 0x36, Key::RightShift)},
      {wm::sys_key_down, 0x12, 0x38, false, key_text("key down", 0x38, Key::LeftAlt)},
      {wm::sys_key_up, 0x12, 0x38, true, key_text("key up", 0xE038, Key::RightAlt)},
      {wm::key_down, 0xA3, 0x1D, true, key_text("key down", 0xE01D, Key::RightCtrl)},
      {wm::key_down, 0x5B, 0x5B, true, key_text("key down", 0xE05B, Key::LeftSystem)},
      {wm::key_down, 0x08, 0x0E, false, key_text("key down", 0x0E, Key::Backspace)},
      {wm::key_down, 0x2E, 0x53, true, key_text("key down", 0xE053, Key::Delete)},
      {wm::key_down, 0x25, 0x4B, true, key_text("key down", 0xE04B, Key::Left)},
      {wm::key_down, 0x26, 0x48, true, key_text("key down", 0xE048, Key::Up)},
      {wm::key_down, 0x27, 0x4D, true, key_text("key down", 0xE04D, Key::Right)},
      {wm::key_down, 0x28, 0x50, true, key_text("key down", 0xE050, Key::Down)},
      {wm::key_down, 0x24, 0x47, true, key_text("key down", 0xE047, Key::Home)},
      {wm::key_down, 0x23, 0x4F, true, key_text("key down", 0xE04F, Key::End)},
      {wm::key_down, 0x41, 0x1E, false, key_text("key down", 0x1E, Key::A)},
      {wm::key_down, 0x45, 0x12, false, key_text("key down", 0x12, Key::E)},
      {wm::key_down, 0x42, 0x30, false, key_text("key down", 0x30, Key::Other)},
      {wm::sys_key_down, 0x73, 0x3E, false, key_text("key down", 0x3E, Key::Other)},  // F4
      // Codes that are no key: unassigned, reserved, a sent character, the input method's.
      {wm::key_down, 0x00, 0x00, false, "key down 0 none"},
      {wm::key_down, 0x07, 0x00, false, "key down 0 none"},
      {wm::key_down, 0xE7, 0x00, false, "key down 0 none"},
      {wm::key_down, 0xFF, 0x56, false, "key down 86 none"},
  };
  // A fresh Translator per case, so no state carries from one key to the next.
  for (const auto& c : cases) {
    Translator translate;
    // Only key_up and sys_key_up get the release bits. A sys_key_down therefore yields the same
    // text as a key_down.
    const Message message{
        c.message, c.virtual_key,
        key_bits(c.scan_code, c.extended, c.message == wm::key_up || c.message == wm::sys_key_up)};
    // Each key message must give exactly one event.
    EXPECT_EQ(translate({message}), Texts{c.want})
        << "message " << c.message << ", virtual key " << c.virtual_key;
  }
}

// A high surrogate is held until the next character. A low half joins it into one code point, and
// anything else drops it. Control characters pass through as they are.
TEST(Win32Events, TypedCharactersJoinSurrogatePairsAndDropLoneHalves) {
  // Virtual key 0xE7 with scan code 0 yields "key down 0 none". Placed between two halves, it
  // shows that a key message does not discard the pending high half.
  const Message key_packet{wm::key_down, 0xE7, key_bits(0, false, false)};
  const struct {
    std::vector<Message> messages;
    Texts want;
  } cases[] = {
      {{{wm::character, 'a', 1}, {wm::character, 0xE9, 1}}, {"char U+61", "char U+E9"}},
      // Control characters go through; the program's conversion decides about them.
      {{{wm::character, 0x08, 1}, {wm::character, 0x1B, 1}}, {"char U+8", "char U+1B"}},
      {{{wm::character, 0xD83D, 1}, {wm::character, 0xDE00, 1}}, {"char U+1F600"}},
      // The halves of a sent character come with key messages between them.
      {{{wm::character, 0xDBFF, 1}, key_packet, {wm::character, 0xDFFF, 1}},
       {"key down 0 none", "char U+10FFFF"}},
      {{{wm::character, 0xDE00, 1}, {wm::character, 'b', 1}}, {"char U+62"}},
      {{{wm::character, 0xD83D, 1}, {wm::character, 'a', 1}}, {"char U+61"}},
      {{{wm::character, 0xD83D, 1}, {wm::character, 0xD83D, 1}, {wm::character, 0xDE00, 1}},
       {"char U+1F600"}},
      {{{wm::character, 0xD83D, 1}}, {}},
      // The pending half is not kept past a character that broke the pair.
      {{{wm::character, 0xD83D, 1}, {wm::character, 'a', 1}, {wm::character, 0xDE00, 1}},
       {"char U+61"}},
      // Alt with a key is a menu shortcut, not typing.
      {{{0x0106, 'x', 1}}, {}},
  };
  // A fresh Translator per case, so no half pair is left over from an earlier case.
  for (const auto& c : cases) {
    Translator translate;
    EXPECT_EQ(translate(c.messages), c.want) << ::testing::PrintToString(translate(c.messages));
  }
}

// The first motion after an enter or a leave yields "entered" before the cursor event and asks for
// leave tracking. Later motions do neither until a leave arrives.
TEST(Win32Events, PointerEntersOnTheFirstMotionAndLeavesOnce) {
  Translator translate;
  // Entering asks for leave tracking; see the first entry of tracked below.
  EXPECT_EQ(translate({{wm::mouse_move, 0, position(10, 20)}}), (Texts{"entered", "cursor 10,20"}));
  EXPECT_EQ(translate({{wm::mouse_move, 0, position(11, 20)}}), Texts{"cursor 11,20"});
  // Only the first of the two motions asked for tracking.
  EXPECT_EQ(translate.tracked, (std::vector<bool>{true, false}));

  // The second leave in a row is dropped, so the pointer is reported as left only once.
  EXPECT_EQ(translate({{wm::mouse_leave, 0, 0}, {wm::mouse_leave, 0, 0}}), Texts{"left"});
  // Back in: entered again, and the leave is asked for again.
  EXPECT_EQ(translate({{wm::mouse_move, 0, position(339, 99)}}),
            (Texts{"entered", "cursor 339,99"}));
  // The motion after the leave is the one that asked for tracking again.
  EXPECT_TRUE(translate.tracked.back());
}

TEST(Win32Events, PointerMessagesOutsideTheClientAreaAreDropped) {
  Translator translate;
  // Puts the pointer inside with the left button down. The events from this setup are not checked.
  translate({{wm::mouse_move, 0, position(100, 50)}, {wm::left_button_down, 1, position(100, 50)}});
  // Where the window system hands over the pointer outside while a button is held.
  EXPECT_EQ(translate({{wm::mouse_move, 1, position(500, 50)},
                       {wm::mouse_move, 1, position(100, -40)},
                       {wm::left_button_up, 0, position(340, 50)},
                       {wm::right_button_up, 0, position(-1, 0)}}),
            Texts{});
  // After a leave a motion outside brings no enter.
  translate({{wm::mouse_leave, 0, 0}});
  // y = 100 equals the height, so this point is outside, and no enter follows the leave.
  EXPECT_EQ(translate({{wm::mouse_move, 0, position(0, 100)}}), Texts{});
}

// wparam 1 and 2 in the x-button cases select button 3 for both. The wheel delta is the signed
// high word over 120: 0x78 gives 1, 0xFF88 (-120) gives -1, 0xF0 gives 2 with the low word 8
// ignored, and 0x3C gives 0.5. A zero delta gives no event. The wheel's lparam point (2000, 900)
// lies outside the client area and is still accepted.
TEST(Win32Events, ButtonsAndTheWheel) {
  const std::int64_t at = position(5, 5);
  const struct {
    Message message;
    Texts want;
  } cases[] = {
      {{wm::left_button_down, 1, at}, {"button down 0"}},
      {{wm::left_button_up, 0, at}, {"button up 0"}},
      {{wm::right_button_down, 2, at}, {"button down 1"}},
      {{wm::right_button_up, 0, at}, {"button up 1"}},
      {{wm::middle_button_down, 0x10, at}, {"button down 2"}},
      {{wm::middle_button_up, 0, at}, {"button up 2"}},
      {{wm::x_button_down, 0x1'0020, at}, {"button down 3"}},  // XBUTTON1
      {{wm::x_button_up, 0x2'0000, at}, {"button up 3"}},      // XBUTTON2
      // wparam's high word is the wheel's signed delta; lparam holds screen coordinates.
      {{wm::mouse_wheel, 0x0078'0000, position(2000, 900)}, {"wheel 0,1"}},
      {{wm::mouse_wheel, 0xFF88'0000, at}, {"wheel 0,-1"}},
      {{wm::mouse_wheel, 0x00F0'0008, at}, {"wheel 0,2"}},
      {{wm::mouse_wheel, 0x003C'0000, at}, {"wheel 0,0.5"}},
      {{wm::mouse_wheel, 0, at}, {}},
  };
  // A fresh Translator per case, so one press or release does not affect the next case.
  for (const auto& c : cases) {
    Translator translate;
    // Each case expects exactly one event, or none for the zero wheel delta.
    EXPECT_EQ(translate({c.message}), c.want) << "message " << c.message.id;
  }
}

// A WM_SIZE changes the client area that later pointer messages are checked against.
TEST(Win32Events, SizeMoveAndFocus) {
  Translator translate;
  // After growing to 400 x 150, the point (399, 149) lies inside, while under the first size it
  // would have been dropped.
  EXPECT_EQ(translate({{wm::size, 0, position(400, 150)}}), Texts{"resized 400x150"});
  EXPECT_EQ(translate({{wm::mouse_move, 0, position(399, 149)}}),
            (Texts{"entered", "cursor 399,149"}));
  // Minimised: no client area, so the pointer has nowhere to be.
  EXPECT_EQ(translate({{wm::size, shell::win32::size_minimized, 0}}), Texts{"resized 0x0"});
  // Minimised to 0 x 0, even (0, 0) is outside, so the press is dropped.
  EXPECT_EQ(translate({{wm::left_button_down, 1, position(0, 0)}}), Texts{});
  // Restores the size so that later messages see the original client area.
  EXPECT_EQ(translate({{wm::size, 0, position(340, 100)}}), Texts{"resized 340x100"});

  // The move keeps its coordinates signed: the low word 0xFFF8 comes back as -8.
  EXPECT_EQ(translate({{wm::move, 0, position(-8, 20)}}), Texts{"moved -8,20"});
  EXPECT_EQ(translate({{wm::set_focus, 0, 0}, {wm::kill_focus, 0, 0}}),
            (Texts{"focus gained", "focus lost"}));
}

// Once WM_DESTROY has given the close request, no later message produces an event, not even leave,
// size or focus.
TEST(Win32Events, CloseRequestIsTheLastEvent) {
  Translator translate;
  EXPECT_EQ(translate({{wm::mouse_move, 0, position(1, 1)},
                       {wm::destroy, 0, 0},
                       {wm::mouse_leave, 0, 0},
                       {wm::size, 0, 0},
                       {wm::kill_focus, 0, 0}}),
            (Texts{"entered", "cursor 1,1", "close"}));
}

using namespace std::chrono_literals;

TEST(Win32EventQueue, PollTakesWhatIsThereInOrderAndNeverWaits) {
  shell::win32::EventQueue queue;
  // An empty queue gives an empty optional at once instead of blocking.
  EXPECT_FALSE(queue.poll());
  queue.push(shell::CursorMoved{1, 2});
  queue.push(shell::FocusChanged{true});
  EXPECT_EQ(text_of(*queue.poll()), "cursor 1,2");
  EXPECT_EQ(text_of(*queue.poll()), "focus gained");
  EXPECT_FALSE(queue.poll());
}

TEST(Win32EventQueue, WaitBlocksUntilTheWindowThreadPushes) {
  shell::win32::EventQueue queue;
  // Set before the push, so it must already be true when wait returns. The 100 ms sleep makes wait
  // really block first.
  std::atomic<bool> pushed = false;
  std::thread window_thread([&] {
    std::this_thread::sleep_for(100ms);
    pushed = true;
    queue.push(shell::Resized{400, 150});
    queue.push(shell::CursorLeft{});
  });
  const std::optional<shell::WindowEvent> first = queue.wait();
  EXPECT_TRUE(pushed);
  // Joined before the second wait, so both events are in the queue by then.
  window_thread.join();
  ASSERT_TRUE(first);
  EXPECT_EQ(text_of(*first), "resized 400x150");
  EXPECT_EQ(text_of(*queue.wait()), "left");  // already there: no wait
}

// Pushing CloseRequest at once clears the client size and marks the queue destroyed. close_taken
// turns true only when the main thread takes the close.
TEST(Win32EventQueue, NothingAfterTheCloseRequest) {
  shell::win32::EventQueue queue;
  // The queue holds the client size for the main thread to read.
  queue.set_client_size({340, 100});
  ASSERT_TRUE(queue.client_size());
  EXPECT_EQ(queue.client_size()->width, 340u);

  queue.push(shell::MouseButtonChanged{true, shell::MouseButton::Left});
  queue.push(shell::CloseRequest{});
  // Pushed after the close request, and it is never delivered.
  queue.push(shell::CursorLeft{});
  // Cleared on the push of the close, not on its delivery.
  EXPECT_FALSE(queue.client_size());  // the native window is gone
  EXPECT_TRUE(queue.destroyed());
  EXPECT_FALSE(queue.close_taken());
  EXPECT_EQ(text_of(*queue.wait()), "button down 0");
  EXPECT_EQ(text_of(*queue.wait()), "close");
  EXPECT_TRUE(queue.close_taken());
  // The CursorLeft pushed after the close is not in the queue.
  EXPECT_FALSE(queue.poll());
  // After the close has been taken, wait returns an empty optional without blocking.
  EXPECT_FALSE(queue.wait());  // at once: the source has closed
}

// end() from the window's thread wakes a blocked wait, which returns an empty optional.
TEST(Win32EventQueue, WaitEndsWithNothingWhenTheWindowThreadEnds) {
  shell::win32::EventQueue queue;
  std::thread window_thread([&] {
    std::this_thread::sleep_for(50ms);
    // Called 50 ms in, so the main thread is already waiting.
    queue.end();
  });
  EXPECT_FALSE(queue.wait());
  window_thread.join();
}

}  // namespace
