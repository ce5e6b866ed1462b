// The redraw counter and the end of a widget pass.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "gui/gui.h"
#include "tests/gui/gui_test_panel.h"

namespace {

using gui_test::Panel;

// Which of the next passes draw, as a string of 1 and 0.
std::string drawn(Panel& panel, const std::vector<std::vector<gui::Input>>& passes) {
  std::string out;
  for (const auto& inputs : passes) out += panel.pass(inputs).frame ? '1' : '0';
  return out;
}

const gui::Input on_button = gui::MotionInput{77.5, 0};
const gui::Input on_canvas = gui::MotionInput{150, -40};
const gui::Input on_canvas_2 = gui::MotionInput{140, -40};

TEST(GuiRedraw, AChangeDrawsItsPassAndTheNextTwo) {
  Panel panel;
  EXPECT_EQ(panel.ui.redraw_counter, 3);
  EXPECT_EQ(drawn(panel, {{}, {}, {}, {}, {}}), "11100");  // the first pass is a change
  EXPECT_EQ(drawn(panel, {{on_canvas}, {on_canvas_2}, {gui::TextInput{"x"}}}), "000");
  EXPECT_EQ(drawn(panel, {{on_button}, {}, {}, {}}), "1110");                   // hover look
  EXPECT_EQ(drawn(panel, {{gui::ResizeInput{340, 100}}, {}, {}, {}}), "1110");  // same size
  // A second change sets the counter to 3 again, not 3 more.
  EXPECT_EQ(drawn(panel, {{on_canvas}, {on_button}, {}, {}, {}}), "11110");
  // A changed text is a changed look.
  panel.result = "0.50000";
  EXPECT_EQ(drawn(panel, {{}, {}, {}, {}}), "1110");
}

TEST(GuiRedraw, DrawIfChangedLowersTheCounterOnly) {
  gui::Ui ui = gui::make_ui(10, 10);
  for (int after : {2, 1, 0}) {
    EXPECT_TRUE(gui::draw_if_changed(ui));
    EXPECT_EQ(ui.redraw_counter, after);
  }
  EXPECT_FALSE(gui::draw_if_changed(ui));
  EXPECT_EQ(ui.redraw_counter, 0);
  gui::handle_input(ui, gui::ResizeInput{20, 20}, gui::TimePoint{});
  EXPECT_EQ(ui.redraw_counter, 3);
  std::optional<gui::DrawList> list = gui::draw_if_changed(ui);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->width, 20);
}

TEST(GuiRedraw, AChangedWidgetSetIsAChange) {
  gui::Ui ui = gui::make_ui(100, 100);
  gui::WidgetId a = gui::next_widget_id(ui), b = gui::next_widget_id(ui);
  auto run = [&](bool with_b) {
    gui::WidgetPass pass = gui::begin_pass(ui);
    gui::Canvas{}.set(a, pass);
    if (with_b) gui::Canvas{}.w_h(10, 10).set(b, pass);
    gui::end_pass(std::move(pass));
    return gui::draw_if_changed(ui).has_value() ? '1' : '0';
  };
  std::string out;
  for (bool with_b : {true, true, true, true, false, false, false, false}) out += run(with_b);
  EXPECT_EQ(out, "11101110");  // leaving b out is a change, though nothing else differs
}

TEST(GuiRedraw, APassEndsWhenUnwoundByAnException) {
  Panel panel;
  panel.pass();
  gui::handle_input(panel.ui, gui::TextInput{"x"}, gui::TimePoint{});
  try {
    gui::WidgetPass pass = gui::begin_pass(panel.ui);
    gui::Canvas{}.set(panel.ids.canvas, pass);
    EXPECT_THROW(gui::begin_pass(panel.ui), std::logic_error);  // one pass at a time
    throw std::runtime_error("fatal");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(panel.ui.pass_open);
  EXPECT_TRUE(panel.ui.events.empty());
  ASSERT_EQ(panel.ui.widgets.size(), 2u);  // the root and the canvas
  EXPECT_EQ(panel.ui.widgets[1].id, panel.ids.canvas);
  // The GUI goes on as before.
  EXPECT_TRUE(panel.pass().frame);
  EXPECT_EQ(panel.ui.widgets.size(), 7u);
}

TEST(GuiRedraw, IdsAreDistinctAndLeaveRoomForInnerParts) {
  gui::Ui ui = gui::make_ui(1, 1);
  gui::WidgetId first = gui::next_widget_id(ui);
  EXPECT_NE(first, ui.root);
  EXPECT_NE(gui::next_widget_id(ui), first);
  EXPECT_NE(gui::text_area_id(first), first);
  ui.ids.next = gui::inner_part_bit - 1;
  EXPECT_EQ(gui::next_widget_id(ui), gui::inner_part_bit - 1);
  EXPECT_THROW(gui::next_widget_id(ui), std::overflow_error);
}

}  // namespace
