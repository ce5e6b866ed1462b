// The toolkit's placement rules, and which widget a pointer over a panel is under (the
// calculator's own layout is checked against its real panel, in the app layer).
#include <gtest/gtest.h>

#include "gui/gui.h"
#include "tests/gui/gui_test_panel.h"

namespace {

using gui_test::Panel;

TEST(GuiLayout, RectOfAnswersForWidgetsOfThisPassOnly) {
  Panel panel;
  panel.pass();
  gui::WidgetPass pass = gui::begin_pass(panel.ui);
  EXPECT_EQ(gui::rect_of(pass, panel.ids.canvas), std::nullopt);  // not declared yet
  gui::Canvas{}.pad(0).set(panel.ids.canvas, pass);
  EXPECT_EQ(gui::rect_of(pass, panel.ids.canvas), (gui::Rect{0, 0, 340, 100}));
  EXPECT_EQ(gui::rect_of(pass, panel.ui.root), (gui::Rect{0, 0, 340, 100}));
  gui::end_pass(std::move(pass));
}

TEST(GuiLayout, PlacementRules) {
  gui::Ui ui = gui::make_ui(200, 100);
  gui::WidgetId a = gui::next_widget_id(ui), b = gui::next_widget_id(ui),
                c = gui::next_widget_id(ui), d = gui::next_widget_id(ui),
                e = gui::next_widget_id(ui);
  gui::WidgetPass pass = gui::begin_pass(ui);
  // Without a size the canvas takes the previous widget's (here the root's), padding shrinks
  // only its inner area.
  gui::Canvas{}.pad(10).set(a, pass);
  EXPECT_EQ(gui::rect_of(pass, a), (gui::Rect{0, 0, 200, 100}));
  gui::Button{}.w_h(40, 30).mid_left_with_margin_on(a, 5).set(b, pass);
  EXPECT_EQ(gui::rect_of(pass, b), (gui::Rect{-100 + 10 + 5 + 20, 0, 40, 30}));
  // To the right of b with no vertical position: top edges line up, whatever the heights.
  gui::Button{}.w_h(20, 10).right_from(b, 7).set(c, pass);
  EXPECT_EQ(gui::rect_of(pass, c), (gui::Rect{-45 + 7 + 10, 15 - 5, 20, 10}));
  // Placed nowhere: left edge on the previous widget's, the theme's 20 below it; the size of
  // the previous widget.
  gui::Button{}.set(d, pass);
  EXPECT_EQ(gui::rect_of(pass, d), (gui::Rect{-28, 10 - 5 - 20 - 5, 20, 10}));
  // A target not declared in this pass counts as the root.
  gui::Text{"A"}.font_size(20).mid_top_with_margin_on(gui::WidgetId{999}, 3).set(e, pass);
  EXPECT_EQ(gui::rect_of(pass, e), (gui::Rect{0, 50 - 3 - 10, 0, 20}));  // no font: width 0
  gui::end_pass(std::move(pass));
}

TEST(GuiLayout, WidgetUnderPointerTakesLabelsAndTextAreasAsTheirOwn) {
  Panel panel;
  panel.label = "sin_deg ! and more text";  // 165 wide at size 18: x 165 to 330
  panel.pass();
  auto under = [&](double wx, double wy) {
    panel.pass({panel.move_to(wx, wy)});
    return panel.ui.pointer.under_pointer;
  };
  // The box's inner text area is a widget of its own, its frame is the box's; a label wider
  // than its button belongs to the button, also where it stands past the button's edge.
  EXPECT_EQ(under(33, 50), panel.ids.input_box);
  EXPECT_EQ(under(90, 50), gui::text_area_id(panel.ids.input_box));
  EXPECT_EQ(under(325, 50), panel.ids.button);
  EXPECT_EQ(under(335, 50), panel.ids.canvas);
}

}  // namespace
