// The text box's editing in whole passes: keyboard capture, the events list, the cursor and
// selection drawn, the redraw rule, dragging and texts of more than one line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "gui/gui.h"
#include "tests/gui/gui_test_panel.h"

namespace {

using gui::Key;
using gui::TextBoxEnter;
using gui::TextBoxEvent;
using gui::TextBoxUpdate;
using gui_test::left_press;
using gui_test::left_release;
using gui_test::Panel;
using Events = std::vector<TextBoxEvent>;

// A pass that takes the box's Update as its text, as a panel does.
gui_test::PassOutcome pass(Panel& panel, const std::vector<gui::Input>& inputs = {}) {
  gui_test::PassOutcome out = panel.pass(inputs);
  for (const TextBoxEvent& event : out.box_events) {
    if (const auto* update = std::get_if<TextBoxUpdate>(&event)) panel.text = update->text;
  }
  return out;
}

std::vector<gui::Input> operator+(std::vector<gui::Input> a, const std::vector<gui::Input>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One text input per character, as the window layer hands them over (ASCII here).
std::vector<gui::Input> typed(std::string_view text) {
  std::vector<gui::Input> out;
  for (char c : text) out.push_back(gui::TextInput{std::string(1, c)});
  return out;
}
gui::Input press(Key key) {
  return gui::KeyPressInput{key};
}
gui::Input release(Key key) {
  return gui::KeyReleaseInput{key};
}
std::vector<gui::Input> with(Key modifier, std::vector<gui::Input> inputs) {
  return std::vector<gui::Input>{press(modifier)} + inputs +
         std::vector<gui::Input>{release(modifier)};
}

// Window pixels of the 340 x 100 panel: the text area runs from x 37 to 148, y 42 to 58; the
// box from x 30 to 155, y 35 to 65; each glyph of the fake font is 6 wide at size 15.
std::vector<gui::Input> click_at(const Panel& panel, double wx, double wy) {
  return {panel.move_to(wx, wy), left_press, left_release};
}
double gui_x(double wx) {
  return wx - 170;
}

const gui::WidgetRecord& text_area(const Panel& panel) {
  return panel.widget(gui::text_area_id(panel.ids.input_box));
}
const gui::TextAreaState& area_state(const Panel& panel) {
  return *gui::state_of<gui::TextAreaState>(text_area(panel).state);
}
template <class T>
std::vector<T> area_primitives(const Panel& panel) {
  std::vector<T> out;
  for (const gui::Primitive& p : text_area(panel).primitives) {
    if (const T* t = std::get_if<T>(&p)) out.push_back(*t);
  }
  return out;
}
bool cursor_drawn(const Panel& panel) {
  return !area_primitives<gui::LineSegment>(panel).empty();
}

TEST(GuiTextBox, KeyboardCaptureDecidesWhoTypes) {
  Panel panel;
  pass(panel);
  const gui::WidgetId area = gui::text_area_id(panel.ids.input_box);
  struct Step {
    const char* name;
    std::vector<gui::Input> inputs;
    Events events;
    std::optional<gui::WidgetId> keyboard;
    bool cursor;
  };
  const std::vector<Step> steps = {
      {"before any press: nothing types",
       typed("5") + std::vector<gui::Input>{press(Key::Return), press(Key::Backspace)},
       {},
       std::nullopt,
       false},
      {"a press over the text area takes the keyboard", click_at(panel, 90, 50), {}, area, true},
      {"typing goes in at the cursor", typed("5"), {TextBoxUpdate{"0.05"}}, area, true},
      {"a press on the frame, 3 inside the left edge, gives it to the box",
       click_at(panel, 33, 50),
       {},
       panel.ids.input_box,
       false},
      {"the box ignores text and keys",
       typed("7") +
           std::vector<gui::Input>{press(Key::Return), press(Key::Backspace), press(Key::Delete)},
       {},
       panel.ids.input_box,
       false},
      {"the text area again",
       click_at(panel, 90, 50) + typed("1"),
       {TextBoxUpdate{"0.051"}},
       area,
       true},
      {"a press on the button takes it away",
       click_at(panel, 247.5, 50),
       {},
       panel.ids.button,
       false},
      {"then typing does nothing",
       typed("2") + std::vector<gui::Input>{press(Key::Return)},
       {},
       panel.ids.button,
       false},
      {"back in the text area", click_at(panel, 90, 50), {}, area, true},
      {"a press on the canvas takes it away",
       click_at(panel, 320, 90) + typed("3"),
       {},
       panel.ids.canvas,
       false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    gui_test::PassOutcome out = pass(panel, step.inputs);
    EXPECT_EQ(out.box_events, step.events);
    EXPECT_EQ(panel.ui.pointer.keyboard_capture, step.keyboard);
    EXPECT_EQ(cursor_drawn(panel), step.cursor);
  }
  EXPECT_EQ(panel.text, "0.051");
}

TEST(GuiTextBox, EventsListIsOneUpdateFirstThenOneEnterPerReturn) {
  struct Case {
    const char* name;
    std::vector<gui::Input> inputs;
    Events events;
  };
  const Case cases[] = {
      {"a digit, then Return",
       typed("5") + std::vector<gui::Input>{press(Key::Return)},
       {TextBoxUpdate{"0.05"}, TextBoxEnter{}}},
      {"Return, then a digit",
       std::vector<gui::Input>{press(Key::Return)} + typed("5"),
       {TextBoxUpdate{"0.05"}, TextBoxEnter{}}},
      {"two Returns", {press(Key::Return), press(Key::Return)}, {TextBoxEnter{}, TextBoxEnter{}}},
      {"keypad Enter, and Return with Ctrl",
       std::vector<gui::Input>{press(Key::KeypadEnter)} + with(Key::LeftCtrl, {press(Key::Return)}),
       {TextBoxEnter{}, TextBoxEnter{}}},
      {"Backspace at the start removes nothing but is an edit",
       {press(Key::Home), press(Key::Backspace)},
       {TextBoxUpdate{"0.0"}}},
      {"Delete at the end likewise", {press(Key::Delete)}, {TextBoxUpdate{"0.0"}}},
      {"two edits make one Update",
       typed("12") + std::vector<gui::Input>{press(Key::Backspace)},
       {TextBoxUpdate{"0.01"}}},
      {"control characters, Tab and Escape insert nothing",
       {gui::TextInput{""}, press(Key::Other), press(Key::Escape)},
       {}},
      {"arrows alone edit nothing", {press(Key::Left), press(Key::Up)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Panel panel;
    pass(panel);
    pass(panel, click_at(panel, 90, 50));  // cursor at the end of 0.0
    EXPECT_EQ(pass(panel, c.inputs).box_events, c.events);
    EXPECT_TRUE(pass(panel).box_events.empty());  // nothing carries over to the next pass
  }
}

TEST(GuiTextBox, CursorAndSelectionAreDrawnOnlyWithTheKeyboard) {
  Panel panel;
  pass(panel);
  EXPECT_FALSE(cursor_drawn(panel));
  pass(panel, click_at(panel, 44, 50));  // nearest boundary: x 43, after "0"

  std::vector<gui::LineSegment> cursor = area_primitives<gui::LineSegment>(panel);
  ASSERT_EQ(cursor.size(), 1u);
  // As high as the line's box, window y 42 to 57, in the text colour.
  EXPECT_EQ(cursor[0].from, (gui::Point{gui_x(43), 50 - 57.0}));
  EXPECT_EQ(cursor[0].to, (gui::Point{gui_x(43), 50 - 42.0}));
  EXPECT_EQ(cursor[0].color, gui::black);
  EXPECT_TRUE(area_primitives<gui::FilledRect>(panel).empty());

  pass(panel, with(Key::LeftShift, {press(Key::Right), press(Key::Right)}));
  std::vector<gui::FilledRect> selection = area_primitives<gui::FilledRect>(panel);
  ASSERT_EQ(selection.size(), 1u);
  EXPECT_EQ(selection[0].rect, (gui::Rect{gui_x(49), 0.5, 12, 15}));  // x 43 to 55, y 42 to 57
  EXPECT_EQ(selection[0].color, (gui::Color{0.2f, 0.2f, 0.2f, 0.25f}));
  EXPECT_EQ(area_primitives<gui::LineSegment>(panel).at(0).from.x, gui_x(55));
  // Over the text: the glyph run comes first.
  const std::vector<gui::Primitive>& drawn = text_area(panel).primitives;
  ASSERT_FALSE(drawn.empty());
  EXPECT_TRUE(std::holds_alternative<gui::GlyphRun>(drawn.front()));
  EXPECT_TRUE(std::holds_alternative<gui::FilledRect>(drawn.back()));

  // Losing the keyboard hides both; the selection itself is kept.
  pass(panel, click_at(panel, 247.5, 50));
  EXPECT_FALSE(cursor_drawn(panel));
  EXPECT_TRUE(area_primitives<gui::FilledRect>(panel).empty());
  EXPECT_EQ(area_state(panel).cursor, gui::selection_cursor({0, 1}, {0, 3}));
  // The next press in the text area replaces it by a single cursor.
  pass(panel, click_at(panel, 50, 50));
  EXPECT_EQ(area_state(panel).cursor, gui::single_cursor({0, 2}));
  EXPECT_TRUE(area_primitives<gui::FilledRect>(panel).empty());
  EXPECT_TRUE(cursor_drawn(panel));
}

// Which of the next passes draw, as a string of 1 and 0.
std::string drawn(Panel& panel, const std::vector<std::vector<gui::Input>>& passes) {
  std::string out;
  for (const auto& inputs : passes) out += pass(panel, inputs).frame ? '1' : '0';
  return out;
}

TEST(GuiTextBox, CursorMovesAndSelectionChangesAreChanges) {
  Panel panel;
  pass(panel);
  pass(panel, click_at(panel, 90, 50));
  drawn(panel, {{}, {}, {}});
  EXPECT_EQ(drawn(panel, {{}, {}}), "00");
  EXPECT_EQ(drawn(panel, {{press(Key::Left)}, {}, {}, {}}), "1110");
  EXPECT_EQ(drawn(panel, {{press(Key::End)}, {}, {}, {}}), "1110");
  // A press and a release where the cursor already stands change only the drag state.
  const std::vector<gui::Primitive> look = text_area(panel).primitives;
  EXPECT_EQ(drawn(panel, {{left_press}, {}, {}, {}}), "1110");
  EXPECT_EQ(drawn(panel, {{left_release}, {}, {}, {}}), "1110");
  // At the end Shift+Right selects no characters: the same look, yet another state.
  EXPECT_EQ(drawn(panel, {with(Key::LeftShift, {press(Key::Right)}), {}, {}, {}}), "1110");
  EXPECT_EQ(text_area(panel).primitives, look);
  EXPECT_EQ(drawn(panel, {typed("x"), {}, {}, {}}), "1110");  // a new text
  EXPECT_EQ(drawn(panel, {{press(Key::Up)}, {}}), "00");      // nowhere to go: no change
}

TEST(GuiTextBox, DraggingPastTheBoxSelectsToTheEnd) {
  Panel panel;
  pass(panel);
  pass(panel, {panel.move_to(38, 50), left_press});  // index 0
  EXPECT_EQ(area_state(panel).drag, gui::DragState::Selecting);
  pass(panel, {panel.move_to(200, 50)});  // over the button, past the box's right edge (155)
  EXPECT_EQ(area_state(panel).cursor, gui::selection_cursor({0, 0}, {0, 3}));
  ASSERT_EQ(area_primitives<gui::FilledRect>(panel).size(), 1u);
  EXPECT_EQ(area_primitives<gui::FilledRect>(panel)[0].rect.w, 18);

  EXPECT_EQ(pass(panel, {panel.move_to(330, 20), left_release}).clicks, 0);
  EXPECT_EQ(area_state(panel).drag, gui::DragState::None);
  pass(panel, {panel.move_to(40, 50)});  // no drag any more: the selection stays
  EXPECT_EQ(area_state(panel).cursor, gui::selection_cursor({0, 0}, {0, 3}));
  EXPECT_EQ(pass(panel, typed("7")).box_events, (Events{TextBoxUpdate{"7"}}));
}

TEST(GuiTextBox, DragsOfOtherButtonsOrFromTheFrameSelectNothing) {
  Panel panel;
  pass(panel);
  pass(panel, click_at(panel, 38, 50));
  const gui::Input right_press = gui::ButtonPressInput{gui::MouseButton::Right};
  pass(panel, {panel.move_to(44, 50), right_press, panel.move_to(60, 50)});
  EXPECT_EQ(area_state(panel).cursor, gui::single_cursor({0, 0}));
  pass(panel, {gui::ButtonReleaseInput{gui::MouseButton::Right}});
  // Pressed on the frame, the pointer capture is the box's: moving over the text selects
  // nothing and the keyboard is the box's.
  pass(panel, {panel.move_to(33, 50), left_press, panel.move_to(60, 50), left_release});
  EXPECT_EQ(area_state(panel).cursor, gui::single_cursor({0, 0}));
  EXPECT_EQ(panel.ui.pointer.keyboard_capture, panel.ids.input_box);
}

TEST(GuiTextBox, ALongTextHandedInIsDrawnDownwardsAndOnlyShrinks) {
  Panel panel;
  const std::string digits = "1234567890123456789012345678901234567890";  // 19 fit on a line
  panel.text = digits;
  pass(panel);
  std::vector<gui::GlyphRun> runs = area_primitives<gui::GlyphRun>(panel);
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].glyphs.size(), 40u);
  EXPECT_EQ(runs[0].glyphs[19].origin, (gui::Point{gui_x(37), 50 - 73.0}));  // below the box
  EXPECT_EQ(runs[0].glyphs[38].origin, (gui::Point{gui_x(37), 50 - 89.0}));

  // The second line, below the box, counts as the text area.
  pass(panel, {panel.move_to(44, 70)});
  EXPECT_EQ(panel.ui.pointer.under_pointer, gui::text_area_id(panel.ids.input_box));
  pass(panel, {left_press, left_release});
  EXPECT_EQ(area_state(panel).cursor, gui::single_cursor({1, 1}));

  EXPECT_TRUE(pass(panel, typed("5")).box_events.empty());  // still more than one line
  std::string shorter = digits;
  shorter.erase(19, 1);
  EXPECT_EQ(pass(panel, {press(Key::Backspace)}).box_events, (Events{TextBoxUpdate{shorter}}));
  EXPECT_EQ(pass(panel, with(Key::LeftCtrl, {press(Key::A)}) + typed("9")).box_events,
            (Events{TextBoxUpdate{"9"}}));
  EXPECT_EQ(area_state(panel).cursor, gui::single_cursor({0, 1}));
}

TEST(GuiTextBox, CtrlHeldIgnoresTypedText) {
  Panel panel;
  pass(panel);
  pass(panel, click_at(panel, 90, 50));
  EXPECT_TRUE(pass(panel, with(Key::RightCtrl, typed("v"))).box_events.empty());
  EXPECT_EQ(pass(panel, typed("v")).box_events, (Events{TextBoxUpdate{"0.0v"}}));
}

TEST(GuiTextBox, ATextHandedInFromOutsideIsLaidOutAgainWithTheCursorInside) {
  Panel panel;
  panel.text = "12345678,9";
  pass(panel);
  pass(panel, click_at(panel, 120, 50));  // the end: index 10
  panel.text = "1.0,0.0";                 // say another panel text
  pass(panel);
  EXPECT_EQ(area_state(panel).cursor, gui::single_cursor({0, 7}));
  EXPECT_EQ(area_primitives<gui::LineSegment>(panel).at(0).from.x, gui_x(37 + 7 * 6));
  EXPECT_EQ(pass(panel, typed("5")).box_events, (Events{TextBoxUpdate{"1.0,0.05"}}));
}

// Fonts that cannot lay text out, or whose metrics are absurd, draw nothing off at infinity.
TEST(GuiTextBox, BrokenFontsNeitherCrashNorDrawAtInfinity) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<gui::Font> fonts(6, test_support::fake_font());
  fonts[0].descent = fonts[0].ascent;
  fonts[1].glyph_for = nullptr;
  fonts[2].advance = [nan](gui::GlyphId) { return nan; };
  fonts[3].advance = [](gui::GlyphId) { return 1e308; };
  fonts[4].kerning = [](gui::GlyphId, gui::GlyphId) { return 1e308; };
  fonts[5].advance = [](gui::GlyphId) { return -1e308; };
  for (std::size_t k = 0; k < fonts.size(); ++k) {
    SCOPED_TRACE(k);
    Panel panel(340, 100, /*with_font=*/false);
    gui::font_map(panel.ui).insert(fonts[k]);
    panel.text = "AVAVAVAVAV";
    pass(panel);
    pass(panel, click_at(panel, 90, 50) + typed("x") +
                    with(Key::LeftShift, {press(Key::Left), press(Key::Home)}));
    pass(panel, {panel.move_to(38, 50), left_press, panel.move_to(150, 52), left_release});
    for (const gui::Primitive& p : text_area(panel).primitives) {
      if (const auto* run = std::get_if<gui::GlyphRun>(&p)) {
        EXPECT_TRUE(std::isfinite(run->scale) && run->scale > 0);
        for (const gui::PlacedGlyph& g : run->glyphs) {
          EXPECT_TRUE(std::isfinite(g.origin.x) && std::isfinite(g.origin.y));
        }
      } else if (const auto* rect = std::get_if<gui::FilledRect>(&p)) {
        EXPECT_TRUE(std::isfinite(rect->rect.x) && std::isfinite(rect->rect.w));
        EXPECT_GT(rect->rect.w, 0);
      } else {
        const auto& line = std::get<gui::LineSegment>(p);
        EXPECT_TRUE(std::isfinite(line.from.x) && std::isfinite(line.to.x));
      }
    }
  }
}

}  // namespace
