// The input box: the keyboard goes to it only after a click into its text, Return echoes the
// text, the button computes with what was typed.
#include "tests/e2e/harness.h"

namespace e2e {
namespace {

using EntryTest = AppTest;

TEST_F(EntryTest, TypedTextIsEchoedOnReturnAndComputedOnClick) {
  ASSERT_NO_FATAL_FAILURE(launch({"sin"}));
  click(text_x, text_y);
  key({"ctrl+a"});
  type("30");
  key({"Return"});
  const std::string echo = "TextBox \"30\"\n";
  EXPECT_EQ(app->wait_output_size(echo.size()), echo);

  click(button_x, button_y);
  EXPECT_EQ(app->wait_output_size(echo.size() + sin30_line.size()), echo + sin30_line);

  // The click on the button took the keyboard from the text area.
  type("5");
  key({"Return"});
  click(button_x, button_y);
  const std::string all = echo + sin30_line + sin30_line;
  EXPECT_EQ(app->wait_output_size(all.size()), all);

  escape_and_expect_clean_exit();
  EXPECT_EQ(app->output(), all);
}

TEST_F(EntryTest, KeysBeforeAnyClickIntoTheTextChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(launch({"sin", "30"}));
  move(text_x, text_y);
  type("5");
  key({"Return"});
  key({"BackSpace"});
  key({"ctrl+a"});
  type("7");
  click(button_x, button_y);
  EXPECT_EQ(app->wait_output_size(sin30_line.size()), sin30_line);
  escape_and_expect_clean_exit();
  EXPECT_EQ(app->output(), sin30_line);
}

TEST_F(EntryTest, ShiftLeftTwiceSelectsTheLastTwoCharacters) {
  ASSERT_NO_FATAL_FAILURE(launch({"sin", "12.5"}));
  click(text_end_x, text_y);
  key({"shift+Left", "shift+Left"});
  type("0");
  key({"Return"});
  const std::string echo = "TextBox \"120\"\n";
  EXPECT_EQ(app->wait_output_size(echo.size()), echo);
  escape_and_expect_clean_exit();
  EXPECT_EQ(app->output(), echo);
}

bool is_dark(Rgb c) {
  return c.r < 80 && c.g < 80 && c.b < 80;
}

// The x of a vertical line darker than the box's white, at least 13 rows high within the
// text area's rows: taller than any digit, as tall as the cursor. -1 when there is none.
int cursor_column(const Image& image) {
  for (int x = 33; x < 153; ++x) {
    int run = 0;
    for (int y = 38; y < 62; ++y) {
      run = image.at(x, y).r < 200 ? run + 1 : 0;
      if (run >= 13) return x;
    }
  }
  return -1;
}

TEST_F(EntryTest, BoxShowsItsBorderTextAndTheCursorAfterAClick) {
  ASSERT_NO_FATAL_FAILURE(launch({"sin"}));
  const auto before = screenshot();
  ASSERT_TRUE(before);
  // The box x 30..155, y 35..65: a 2-pixel green border inside it, white within.
  for (const auto& [x, y] : {std::pair{30, 50},
                             {31, 50},
                             {153, 50},
                             {154, 50},
                             {90, 35},
                             {90, 36},
                             {90, 63},
                             {90, 64}}) {
    EXPECT_EQ(before->at(x, y), border_green) << x << ", " << y;
  }
  for (const auto& [x, y] : {std::pair{29, 50}, {155, 50}, {90, 34}, {90, 65}}) {
    EXPECT_EQ(before->at(x, y), canvas_green) << x << ", " << y;
  }
  for (const auto& [x, y] : {std::pair{32, 50}, {152, 50}, {90, 37}, {90, 62}, {140, 50}}) {
    EXPECT_EQ(before->at(x, y), white) << x << ", " << y;
  }
  // "0.0" in black, in the text area.
  const Box text = find_pixels(*before, 32, 37, 153, 63, is_dark);
  ASSERT_FALSE(text.empty()) << "no black text in the box";
  EXPECT_GE(text.x0, 37) << text;
  EXPECT_GE(text.y0, 42) << text;
  EXPECT_LE(text.y1, 58) << text;
  EXPECT_EQ(cursor_column(*before), -1) << "a cursor before any click";

  click(text_end_x, text_y);
  const auto after = wait_image([](const Image& i) { return cursor_column(i) >= 0; });
  ASSERT_TRUE(after);
  const int cursor = cursor_column(*after);
  ASSERT_GE(cursor, 0) << "no cursor after a click into the text";
  EXPECT_GE(cursor, text.x1 - 2) << "the cursor is not at the end of the text " << text;
  EXPECT_LT(cursor, 148);
  escape_and_expect_clean_exit();
  EXPECT_EQ(app->output(), "");
}

}  // namespace
}  // namespace e2e
