// Window events to GUI input, and the events that end the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/main/event_convert.h"

namespace {

// A client area of 340 by 100, whose centre is (170, 50) in window coordinates.
const shell::ClientSize size{340, 100};

TEST(EventConvert, CursorIsMeasuredFromTheCentreWithYUp) {
  struct Case {
    double x, y, gui_x, gui_y;
  };
  // Window y grows downward from the top left: (0, 0) becomes (-170, 50), and (10.5, 99.25)
  // becomes (10.5 - 170, 50 - 99.25).
  for (const Case& c : std::vector<Case>{{0, 0, -170, 50},
                                         {170, 50, 0, 0},
                                         {340, 100, 170, -50},
                                         {10.5, 99.25, -159.5, -49.25}}) {
    const auto input = convert_event(shell::CursorMoved{c.x, c.y}, size);
    ASSERT_TRUE(input && std::holds_alternative<gui::MotionInput>(*input));
    EXPECT_EQ(std::get<gui::MotionInput>(*input).x, c.gui_x);
    EXPECT_EQ(std::get<gui::MotionInput>(*input).y, c.gui_y);
  }
  // The size at the moment of conversion counts, an odd one included.
  const auto input = convert_event(shell::CursorMoved{0, 0}, shell::ClientSize{201, 51});
  // A size of 201 by 51 has its centre at (100.5, 25.5), so the corner lands on half values.
  EXPECT_EQ(std::get<gui::MotionInput>(*input).x, -100.5);
  EXPECT_EQ(std::get<gui::MotionInput>(*input).y, 25.5);
}

TEST(EventConvert, WheelLinesAreTenPixelsAndPixelsPassWithYFlipped) {
  const auto lines = convert_event(shell::WheelLines{0, 1}, size);  // one notch away from user
  // Each line is ten pixels and y changes sign, so 1 line gives -10.
  EXPECT_EQ(std::get<gui::ScrollInput>(*lines).dx, 0);
  EXPECT_EQ(std::get<gui::ScrollInput>(*lines).dy, -10);
  // -0.5 lines across give -5, and -2 lines down give +20 after the flip.
  const auto sideways = convert_event(shell::WheelLines{-0.5, -2}, size);
  EXPECT_EQ(std::get<gui::ScrollInput>(*sideways).dx, -5);
  EXPECT_EQ(std::get<gui::ScrollInput>(*sideways).dy, 20);
  // Pixel amounts are not scaled; only y is flipped.
  const auto pixels = convert_event(shell::WheelPixels{3, 4}, size);
  EXPECT_EQ(std::get<gui::ScrollInput>(*pixels).dx, 3);
  EXPECT_EQ(std::get<gui::ScrollInput>(*pixels).dy, -4);
}

// The text of a CharacterTyped event, or nullopt when it gives no input.
std::optional<std::string> typed(char32_t c) {
  const auto input = convert_event(shell::CharacterTyped{c}, size);
  if (!input) return std::nullopt;
  return std::get<gui::TextInput>(*input).text;
}

TEST(EventConvert, TypedCharactersBecomeOneCharacterTexts) {
  EXPECT_EQ(typed(U'5'), "5");
  // Expected UTF-8 forms of two, three and four bytes; the no-break space is kept as a printable
  // character.
  EXPECT_EQ(typed(U'\u00E9'), "\xC3\xA9");
  EXPECT_EQ(typed(U'\u00A0'), "\xC2\xA0");
  EXPECT_EQ(typed(U'\u20AC'), "\xE2\x82\xAC");
  EXPECT_EQ(typed(U'\U0001F600'), "\xF0\x9F\x98\x80");
  EXPECT_EQ(typed(U'\x01'), "\x01");  // only the six editing characters are emptied
}

TEST(EventConvert, EditingControlCharactersBecomeEmptyTexts) {
  for (char32_t c : {0x08, 0x09, 0x0A, 0x0D, 0x1B, 0x7F}) {
    EXPECT_EQ(typed(c), "") << static_cast<int>(c);
  }
}

TEST(EventConvert, CodePointThatIsNoCharacterGivesNoInput) {
  // Surrogates and anything above U+10FFFF are not scalar values.
  EXPECT_EQ(typed(0xD800), std::nullopt);
  EXPECT_EQ(typed(0xDFFF), std::nullopt);
  EXPECT_EQ(typed(0x110000), std::nullopt);
}

TEST(EventConvert, KeysButtonsFocusAndResize) {
  // Each shell key maps to the gui key of the same name, Other included; a key event with no key
  // gives no input.
  const auto press = convert_event(shell::KeyChanged{true, 36, shell::Key::Return}, size);
  EXPECT_EQ(std::get<gui::KeyPressInput>(*press).key, gui::Key::Return);
  const auto release = convert_event(shell::KeyChanged{false, 113, shell::Key::Left}, size);
  EXPECT_EQ(std::get<gui::KeyReleaseInput>(*release).key, gui::Key::Left);
  const auto other = convert_event(shell::KeyChanged{true, 70, shell::Key::Other}, size);
  EXPECT_EQ(std::get<gui::KeyPressInput>(*other).key, gui::Key::Other);
  EXPECT_EQ(convert_event(shell::KeyChanged{true, 200, std::nullopt}, size), std::nullopt);

  const auto down =
      convert_event(shell::MouseButtonChanged{true, shell::MouseButton::Middle}, size);
  EXPECT_EQ(std::get<gui::ButtonPressInput>(*down).button, gui::MouseButton::Middle);
  const auto up = convert_event(shell::MouseButtonChanged{false, shell::MouseButton::Left}, size);
  EXPECT_EQ(std::get<gui::ButtonReleaseInput>(*up).button, gui::MouseButton::Left);

  // Focus passes its flag through unchanged.
  EXPECT_FALSE(std::get<gui::FocusInput>(*convert_event(shell::FocusChanged{false}, size)).focused);
  EXPECT_TRUE(std::get<gui::FocusInput>(*convert_event(shell::FocusChanged{true}, size)).focused);

  // A zero height still produces a resize input.
  const auto resize = convert_event(shell::Resized{500, 0}, size);
  EXPECT_EQ(std::get<gui::ResizeInput>(*resize).width, 500);
  EXPECT_EQ(std::get<gui::ResizeInput>(*resize).height, 0);
}

TEST(EventConvert, EventsWithoutInput) {
  // Moves, close requests, dropped files, cursor entry and exit, wake-ups and refreshes carry
  // nothing for the GUI; index() identifies the alternative that failed.
  for (const shell::WindowEvent& event : std::vector<shell::WindowEvent>{
           shell::Moved{5, 5}, shell::CloseRequest{}, shell::FileDropped{"/tmp/x"},
           shell::CursorEntered{}, shell::CursorLeft{}, shell::WakeUp{}, shell::Refresh{}}) {
    EXPECT_EQ(convert_event(event, size), std::nullopt) << event.index();
  }
}

TEST(EventConvert, GoneWindowGivesNoInputForAnyEvent) {
  for (const shell::WindowEvent& event : std::vector<shell::WindowEvent>{
           shell::CursorMoved{1, 1}, shell::Resized{10, 10}, shell::CharacterTyped{U'a'},
           shell::KeyChanged{true, 9, shell::Key::Escape}}) {
    // With no client size, even events that need no size, such as a typed character, give no
    // input.
    EXPECT_EQ(convert_event(event, std::nullopt), std::nullopt) << event.index();
  }
}

TEST(EventConvert, CloseRequestAndEscapeEitherWayEndTheProgram) {
  // Whether the program ends is decided from the raw event: Escape ends it on both press and
  // release.
  EXPECT_TRUE(ends_program(shell::CloseRequest{}));
  EXPECT_TRUE(ends_program(shell::KeyChanged{true, 9, shell::Key::Escape}));
  EXPECT_TRUE(ends_program(shell::KeyChanged{false, 9, shell::Key::Escape}));
  // A key event without a key does not end it, whatever its code.
  EXPECT_FALSE(ends_program(shell::KeyChanged{true, 9, std::nullopt}));
  EXPECT_FALSE(ends_program(shell::KeyChanged{true, 36, shell::Key::Return}));
  // Only the Escape key counts; the Escape character typed as text does not.
  EXPECT_FALSE(ends_program(shell::CharacterTyped{0x1B}));
  EXPECT_FALSE(ends_program(shell::FocusChanged{false}));
}

}  // namespace
