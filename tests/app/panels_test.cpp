// The panels over the real GUI core with a fake font: click steps, the mode table,
// and whole passes with synthetic pointer input.
#include "src/main/panels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/panels_fixture.h"

namespace {

using gui_test::left_press;
using gui_test::left_release;
using panels_fixture::Calculator;
using panels_fixture::CapturedOutput;

// Reads as a function taking a mode name and returning a pointer to a double-to-double function,
// namely that row's function.
double (*function_of(std::string_view mode))(double) {
  return mode_row_for(mode).function;
}

// One click: the mode, the argument text, the whole line expected on standard output, and the
// result text expected afterwards.
struct OneArgumentCase {
  const char* mode;
  const char* text;
  const char* line;
  const char* result;  // the result text after the click
};

// Values print with five decimals. For example, 1e-7 echoes as 0.00000 while its arcsine still
// rounds to 0.00001, and -0 echoes with no sign. Ninety degrees in radians is not exact in a
// double, so tan 90 gives a large finite value rather than inf.
TEST(ClickStep, OneArgumentModesWriteTheComputationLine) {
  const OneArgumentCase cases[] = {
      {"asin", "0.5", "asin_deg( 0.50000 ) = 30.00000\n", "30.00000"},
      {"acos", "0.5", "acos_deg( 0.50000 ) = 60.00000\n", "60.00000"},
      {"acos", "-1", "acos_deg( -1.00000 ) = 180.00000\n", "180.00000"},
      {"asin", "1e-7", "asin_deg( 0.00000 ) = 0.00001\n", "0.00001"},
      {"atan", "inf", "atan_deg( inf ) = 90.00000\n", "90.00000"},
      {"atan", "-inf", "atan_deg( -inf ) = -90.00000\n", "-90.00000"},
      {"atan", "-0", "atan_deg( 0.00000 ) = 0.00000\n", "0.00000"},
      {"atan", "NaN", "atan_deg( NaN ) = NaN\n", "NaN"},
      {"atan", "1e3", "atan_deg( 1000.00000 ) = 89.94270\n", "89.94270"},
      {"asin", "2", "asin_deg( 2.00000 ) = NaN\n", "NaN"},
      {"sin", "30", "sin_deg( 30.00000 ) = 0.50000\n", "0.50000"},
      {"sin", ".5", "sin_deg( 0.50000 ) = 0.00873\n", "0.00873"},
      {"cos", "60", "cos_deg( 60.00000 ) = 0.50000\n", "0.50000"},
      {"tan", "90", "tan_deg( 90.00000 ) = 16331239353195370.00000\n", "16331239353195370.00000"},
  };
  for (const OneArgumentCase& c : cases) {
    CapturedOutput out;
    std::string result = "0";
    const ModeRow& row = mode_row_for(c.mode);
    // Each case passes its row's own function and echo prefix, the pair a panel would use.
    one_argument_click(row.function, row.echo_prefix, c.text, result);
    EXPECT_EQ(out.bytes, c.line) << c.mode << " " << c.text;
    EXPECT_EQ(result, c.result) << c.mode << " " << c.text;
  }
}

TEST(ClickStep, TextThatIsNoNumberWritesOneFailureLineAndKeepsTheResult) {
  // An empty text, a leading or trailing space, or a comma each fail, so the parse accepts no
  // extra character around the number.
  for (const char* text : {"", "abc", " 1", "1 ", "1,5"}) {
    CapturedOutput out;
    std::string result = "12.00000";
    one_argument_click(function_of("sin"), "sin_deg( ", text, result);
    EXPECT_EQ(out.bytes, "invalid number\n") << '"' << text << '"';
    // "invalid number" is 14 characters, and with the newline that makes 15 bytes. The length
    // check shows one line and nothing else.
    EXPECT_EQ(out.bytes.size(), 15u);
    EXPECT_EQ(result, "12.00000");
  }
}

// The text before the first comma is y and the text after it is x. So "1.0,0.0" is atan2(1, 0) =
// 90 degrees, and "3,4" is atan2(3, 4) = 36.86990 degrees.
TEST(ClickStep, Atan2SplitsAtTheFirstCommaAndParsesYFirst) {
  struct Case {
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"1.0,0.0", "atan2_deg( 1.00000 , 0.00000 ) = 90.00000\n"},
      {"3,4", "atan2_deg( 3.00000 , 4.00000 ) = 36.86990\n"},
      {"-1,-1", "atan2_deg( -1.00000 , -1.00000 ) = -135.00000\n"},
      {"0,-1", "atan2_deg( 0.00000 , -1.00000 ) = 180.00000\n"},
      {"0,0", "atan2_deg( 0.00000 , 0.00000 ) = 0.00000\n"},
      {"NaN,1", "atan2_deg( NaN , 1.00000 ) = NaN\n"},
      {"1, 0", "invalid number\n"},
      {" 1,0", "invalid number\n"},
      {"1,2,3", "invalid number\n"},
      {",1", "invalid number\n"},
      {"1,", "invalid number\n"},
      {",", "invalid number\n"},
      {"45", "invalid number\n"},
      {"a,b", "invalid number\n"},
      {"1\xEF\xBC\x8C"
       "2",
       "invalid number\n"},  // a full-width comma does not separate
  };
  for (const Case& c : cases) {
    CapturedOutput out;
    std::string result = "0";
    atan2_click(c.text, result);
    EXPECT_EQ(out.bytes, c.line) << c.text;
    // Only failing texts are known to leave the result at its starting "0". Valid ones change it.
    if (std::strcmp(c.line, "invalid number\n") == 0) {
      EXPECT_EQ(result, "0") << c.text;
    }
  }
}

TEST(ModeTable, NamesAreComparedByExactBytes) {
  // The atan2 row is reached only through its exact name.
  EXPECT_EQ(mode_row_for("atan2").label, "atan2_deg !");
  EXPECT_TRUE(is_atan2(mode_row_for("atan2")));
  // Any name that does not match a row byte for byte falls back to the sine row, including other
  // letter cases, added spaces and the empty name.
  for (const char* name : {"sin", "ATAN2", "atan2 ", "Sin", "SIN", " sin", "", "tangent"}) {
    EXPECT_EQ(mode_row_for(name).label, "sin_deg !") << '"' << name << '"';
  }
  const char* names[] = {"sin", "cos", "tan", "asin", "acos", "atan", "atan2"};
  for (const char* name : names) {
    const ModeRow& row = mode_row_for(name);
    EXPECT_EQ(row.name, name);
    EXPECT_EQ(row.label, std::string(name) + "_deg !");
    EXPECT_EQ(row.echo_prefix, std::string(name) + "_deg( ");
  }
}

// The ids from make increase in the order of the struct's fields.
TEST(WidgetIdsTest, FiveDistinctIdsInFieldOrder) {
  gui::Ui ui = gui::make_ui(340, 100);
  const WidgetIds ids = WidgetIds::make(ui);
  EXPECT_LT(ids.canvas, ids.heading);
  EXPECT_LT(ids.heading, ids.input_box);
  EXPECT_LT(ids.input_box, ids.button);
  EXPECT_LT(ids.button, ids.result_line);
}

TEST(PanelPass, ClickOnTheButtonComputesOnceAndShowsTheResultInTheSamePass) {
  CapturedOutput out;
  Calculator calc("asin", "0.5");
  calc.pass({});
  // Two complete clicks in one pass: one evaluation, one line.
  calc.pass({calc.at(247, 50), left_press, left_release, left_press, left_release});
  EXPECT_EQ(out.bytes, "asin_deg( 0.50000 ) = 30.00000\n");
  EXPECT_EQ(calc.result, "30.00000");
  const gui::WidgetRecord* line = gui::drawn_widget(calc.ui, calc.ids.result_line);
  ASSERT_NE(line, nullptr);
  // The result line was laid out for the new text in this pass: 8 glyphs wider than "0".
  EXPECT_GT(line->rect.w, 8 * 7);
  // A pass with no input writes nothing more, so the click was used up in its own pass.
  calc.pass({});
  EXPECT_EQ(out.bytes, "asin_deg( 0.50000 ) = 30.00000\n");
}

// Each panel reaches its own row of the mode table, whatever the rows' order.
TEST(PanelPass, EachPanelComputesItsOwnFunction) {
  struct Case {
    const char* mode;
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"sin", "30", "sin_deg( 30.00000 ) = 0.50000\n"},
      {"cos", "30", "cos_deg( 30.00000 ) = 0.86603\n"},
      {"tan", "30", "tan_deg( 30.00000 ) = 0.57735\n"},
      {"asin", "30", "asin_deg( 30.00000 ) = NaN\n"},
      {"acos", "30", "acos_deg( 30.00000 ) = NaN\n"},
      {"atan", "30", "atan_deg( 30.00000 ) = 88.09085\n"},
      {"atan2", "3,4", "atan2_deg( 3.00000 , 4.00000 ) = 36.86990\n"},  // its own click step
  };
  for (const Case& c : cases) {
    CapturedOutput out;
    Calculator calc(c.mode, c.text);
    calc.pass({});
    // Window point (247, 50) becomes GUI point (77, 0) through at(): x minus 170, and 50 minus y.
    // That point is inside the button.
    calc.pass({calc.at(247, 50), left_press, left_release});
    EXPECT_EQ(out.bytes, c.line) << c.mode;
    // is_atan2 holds for the atan2 row only, the one with its own click step.
    EXPECT_EQ(is_atan2(calc.row), std::string_view(c.mode) == "atan2") << c.mode;
  }
}

TEST(PanelPass, ClickOnTheCanvasComputesNothing) {
  CapturedOutput out;
  Calculator calc("sin", "30");
  calc.pass({});
  // Window point (5, 5) becomes GUI point (-165, 45), which is on the canvas and away from the
  // button.
  calc.pass({calc.at(5, 5), left_press, left_release});
  EXPECT_EQ(out.bytes, "");
  EXPECT_EQ(calc.result, "0");
}

}  // namespace
