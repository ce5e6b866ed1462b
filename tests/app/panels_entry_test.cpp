// The input box inside the real panels: Enter's "TextBox " line, edits and clicks in one pass,
// and the atan2 panel's switch to the fallback text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/main/main_loop.h"
#include "tests/app/panels_fixture.h"

namespace {

using gui_test::left_press;
using gui_test::left_release;
using panels_fixture::Calculator;
using panels_fixture::CapturedOutput;

// The main loop's choice of the panel's text.
std::string& panel_text(Calculator& calc, std::string& fallback) {
  return text_for_panel(calc.row, calc.text, fallback);
}

std::vector<gui::Input> operator+(std::vector<gui::Input> a, const std::vector<gui::Input>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const gui::Input return_key = gui::KeyPressInput{gui::Key::Return};
gui::Input key(gui::Key k) {
  return gui::KeyPressInput{k};
}
gui::Input typed(const char* c) {
  return gui::TextInput{c};
}

// Window pixels: the text area runs from x 37 to 148 at y 50, the button from 185 to 310.
std::vector<gui::Input> click_text_area_end(const Calculator& calc) {
  return {calc.at(140, 50), left_press, left_release};
}
std::vector<gui::Input> click_button(const Calculator& calc) {
  return {calc.at(247, 50), left_press, left_release};
}

TEST(PanelEntry, ReturnWritesTheTextBoxLineWithTheTextOfItsPass) {
  struct Case {
    const char* name;
    bool focused;
    std::vector<gui::Input> inputs;
    const char* bytes;
    const char* text;  // the argument text after the pass
  };
  const Case cases[] = {
      {"Return", true, {return_key}, "TextBox \"0.0\"\n", "0.0"},  // 14 bytes
      {"a digit, then Return", true, {typed("5"), return_key}, "TextBox \"0.05\"\n", "0.05"},
      {"Return, then a digit", true, {return_key, typed("5")}, "TextBox \"0.05\"\n", "0.05"},
      {"two Returns", true, {return_key, return_key}, "TextBox \"0.0\"\nTextBox \"0.0\"\n", "0.0"},
      {"a quote typed shows escaped",
       true,
       {typed("\""), return_key},
       "TextBox \"0.0\\\"\"\n",
       "0.0\""},
      {"before any press", false, {typed("5"), return_key}, "", "0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CapturedOutput out;
    Calculator calc("sin", "0.0");
    calc.pass({});
    if (c.focused) calc.pass(click_text_area_end(calc));
    calc.pass(c.inputs);
    EXPECT_EQ(out.bytes, c.bytes);
    EXPECT_EQ(calc.text, c.text);
    EXPECT_EQ(calc.result, "0");  // Enter computes nothing
  }
}

// Only a long command-line argument makes a line of 1 KiB or more. Its debug form goes out
// in runs, each through the 1024-byte buffer like any piece of a line.
TEST(PanelEntry, LongTextBoxLineGoesThroughTheBufferInRuns) {
  std::string spread;  // escapes every third character: short runs, 1210 bytes in all
  for (int i = 0; i < 300; ++i) spread += "ab\t";
  std::string spread_form;
  for (int i = 0; i < 300; ++i) spread_form += "ab\\t";

  struct Case {
    const char* name;
    std::string text;
    std::string line;
    std::vector<std::string> writes;  // empty: only the bound on each write is checked
  };
  const std::string long_run(2000, 'a');
  const Case cases[] = {
      {"one long run goes directly, between the buffered pieces",
       long_run,
       "TextBox \"" + long_run + "\"\n",
       {"TextBox \"", long_run, "\"\n"}},
      {"short runs are coalesced", spread, "TextBox \"" + spread_form + "\"\n", {}},
      {"a short line is one write", "0.0", "TextBox \"0.0\"\n", {"TextBox \"0.0\"\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calculator calc("sin", c.text);
    calc.pass({});
    calc.pass({calc.at(140, 50), left_press, left_release});
    CapturedOutput out;
    calc.pass({return_key});
    EXPECT_EQ(out.bytes, c.line);
    if (!c.writes.empty()) {
      EXPECT_EQ(out.writes, c.writes);
      continue;
    }
    // Two writes: a buffer filled close to its 1024 bytes, then the rest with the line end.
    ASSERT_EQ(out.writes.size(), 2u);
    EXPECT_LE(out.writes[0].size(), 1024u);
    EXPECT_GE(out.writes[0].size(), 1020u);
  }
}

TEST(PanelEntry, EditsAndEnterActBeforeAClickInTheSamePass) {
  CapturedOutput out;
  Calculator calc("sin", "0.0");
  calc.pass({});
  calc.pass(click_text_area_end(calc));
  calc.pass(std::vector<gui::Input>{return_key} + click_button(calc));
  EXPECT_EQ(out.bytes, "TextBox \"0.0\"\nsin_deg( 0.00000 ) = 0.00000\n");

  // The button took the keyboard; the box gets it back at the end of the text.
  out.bytes.clear();
  calc.pass(click_text_area_end(calc));
  calc.pass(std::vector<gui::Input>{typed("5")} + click_button(calc));
  EXPECT_EQ(calc.text, "0.05");
  EXPECT_EQ(out.bytes, "sin_deg( 0.05000 ) = 0.00087\n");
  EXPECT_EQ(calc.result, "0.00087");
  // The result line of that same pass shows the new result.
  const gui::WidgetRecord* line = gui::drawn_widget(calc.ui, calc.ids.result_line);
  ASSERT_NE(line, nullptr);
  EXPECT_GT(line->rect.w, 6 * 8);

  // Typing after the click does not reach the box.
  out.bytes.clear();
  calc.pass({typed("7"), return_key});
  EXPECT_EQ(out.bytes, "");
  EXPECT_EQ(calc.text, "0.05");
}

// The box's text and cursor index as the last pass laid them out.
std::size_t cursor_index(const Calculator& calc) {
  return gui::state_of<gui::TextAreaState>(calc.text_area().state)->cursor.moving.index;
}
std::size_t glyph_count(const Calculator& calc) {
  for (const gui::Primitive& p : calc.text_area().primitives) {
    if (const auto* run = std::get_if<gui::GlyphRun>(&p)) return run->glyphs.size();
  }
  return 0;
}

TEST(PanelEntry, Atan2LosingItsLastCommaSwitchesToTheFallbackWithTheCursorKept) {
  struct Case {
    const char* argument;
    std::vector<gui::Input> before_backspace;  // from the end of the text
    const char* edited;                        // the argument text once it lost its comma
    std::size_t kept_index;
    const char* typed_fallback;  // the fallback after typing 9 at the kept cursor
  };
  const Case cases[] = {
      {"3,4", {key(gui::Key::Left)}, "34", 1, "19.0,0.0"},
      {"123456789,", {}, "123456789", 7, "1.0,0.09"},  // index 9 is past the fallback's end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    CapturedOutput out;
    std::string fallback = "1.0,0.0";
    Calculator calc("atan2", c.argument);
    auto pass = [&](const std::vector<gui::Input>& inputs) {
      calc.pass_on(inputs, panel_text(calc, fallback));
    };
    pass({});
    pass(click_text_area_end(calc));
    pass(c.before_backspace + std::vector<gui::Input>{key(gui::Key::Backspace)});
    EXPECT_EQ(calc.text, c.edited);
    EXPECT_EQ(glyph_count(calc), std::string(c.edited).size());

    pass({});  // the main loop now hands the panel the fallback
    EXPECT_EQ(glyph_count(calc), 7u);
    EXPECT_EQ(cursor_index(calc), c.kept_index);
    EXPECT_EQ(calc.ui.pointer.keyboard_capture, gui::text_area_id(calc.ids.input_box));

    pass({typed("9")});
    EXPECT_EQ(fallback, c.typed_fallback);
    EXPECT_EQ(calc.text, c.edited);  // no longer edited
    pass({return_key});
    EXPECT_EQ(out.bytes, std::string("TextBox \"") + c.typed_fallback + "\"\n");
  }
}

TEST(PanelEntry, Atan2EditAndClickInOnePassWorkOnTheEditedText) {
  CapturedOutput out;
  std::string fallback = "1.0,0.0";
  Calculator calc("atan2", "3,4");
  auto pass = [&](const std::vector<gui::Input>& inputs) {
    calc.pass_on(inputs, panel_text(calc, fallback));
  };
  pass({});
  pass(click_text_area_end(calc));
  pass(std::vector<gui::Input>{key(gui::Key::Left), key(gui::Key::Backspace)} + click_button(calc));
  EXPECT_EQ(out.bytes, "invalid number\n");
  EXPECT_EQ(calc.result, "0");
  pass(click_button(calc));
  EXPECT_EQ(glyph_count(calc), 7u);
  EXPECT_EQ(out.bytes, "invalid number\natan2_deg( 1.00000 , 0.00000 ) = 90.00000\n");
  EXPECT_EQ(calc.text, "34");
}

}  // namespace
