// Layout of the calculator panel at several sizes, what it draws, the placement rules, and
// sizes down to 0 x 0.
#include <gtest/gtest.h>

#include <cmath>

#include "gui/gui.h"
#include "tests/unit/gui_test_panel.h"

namespace {

using gui_test::Panel;
using gui_test::WindowRect;

void expect_window_rect(const gui::Rect& rect, double w, double h, WindowRect expected,
                        const char* what) {
  WindowRect got = gui_test::window_rect(rect, w, h);
  EXPECT_DOUBLE_EQ(got.x_from, expected.x_from) << what;
  EXPECT_DOUBLE_EQ(got.x_to, expected.x_to) << what;
  EXPECT_DOUBLE_EQ(got.y_from, expected.y_from) << what;
  EXPECT_DOUBLE_EQ(got.y_to, expected.y_to) << what;
}

struct LayoutCase {
  double w, h;
  WindowRect canvas, heading, input_box, text_area, button, result_line;
};

// Heading width 151 ("Quorvel Calculuator": 18 advances of 8, then ink to 7), result "0" 7.
const LayoutCase layout_cases[] = {
    {340,
     100,
     {0, 340, 0, 100},
     {94.5, 245.5, 5, 25},
     {30, 155, 35, 65},
     {37, 148, 42, 58},
     {185, 310, 35, 65},
     {166.5, 173.5, 70, 90}},
    {500,
     200,
     {0, 500, 0, 200},
     {174.5, 325.5, 5, 25},
     {30, 235, 85, 115},
     {37, 228, 92, 108},
     {265, 470, 85, 115},
     {246.5, 253.5, 170, 190}},
    {341,
     101,
     {0, 341, 0, 101},
     {95, 246, 5, 25},
     {30, 155.5, 35.5, 65.5},
     {37, 148.5, 42.5, 58.5},
     {185.5, 311, 35.5, 65.5},
     {167, 174, 71, 91}},
};

TEST(GuiLayout, PanelFollowsTheSizeInThePassOfTheResize) {
  for (const LayoutCase& c : layout_cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    Panel panel;
    panel.pass();  // laid out at 340 x 100 first
    panel.pass({gui::ResizeInput{c.w, c.h}});
    expect_window_rect(panel.widget(panel.ids.canvas).rect, c.w, c.h, c.canvas, "canvas");
    expect_window_rect(panel.widget(panel.ids.heading).rect, c.w, c.h, c.heading, "heading");
    expect_window_rect(panel.widget(panel.ids.input_box).rect, c.w, c.h, c.input_box, "box");
    expect_window_rect(panel.widget(gui::text_area_id(panel.ids.input_box)).rect, c.w, c.h,
                       c.text_area, "text area");
    expect_window_rect(panel.widget(panel.ids.button).rect, c.w, c.h, c.button, "button");
    expect_window_rect(panel.widget(panel.ids.result_line).rect, c.w, c.h, c.result_line,
                       "result line");
  }
}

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

template <typename T>
std::vector<T> primitives_of(const gui::DrawList& list) {
  std::vector<T> out;
  for (const gui::Primitive& p : list.primitives) {
    if (const T* t = std::get_if<T>(&p)) out.push_back(*t);
  }
  return out;
}

TEST(GuiLayout, FirstFrameDrawsThePanelBackToFront) {
  Panel panel;
  gui_test::PassOutcome first = panel.pass();
  ASSERT_TRUE(first.frame);
  const gui::DrawList& frame = *first.frame;
  EXPECT_EQ(frame.width, 340);
  EXPECT_EQ(frame.height, 100);

  std::vector<gui::FilledRect> rects = primitives_of<gui::FilledRect>(frame);
  ASSERT_EQ(rects.size(), 7u);
  // Root: transparent; canvas: black frame of 1 around light green.
  EXPECT_EQ(rects[0].rect, (gui::Rect{0, 0, 340, 100}));
  EXPECT_EQ(rects[0].color, (gui::Color{0, 0, 0, 0}));
  EXPECT_EQ(rects[1].rect, (gui::Rect{0, 0, 340, 100}));
  EXPECT_EQ(rects[1].color, gui::black);
  EXPECT_EQ(rects[2].rect, (gui::Rect{0, 0, 338, 98}));
  EXPECT_EQ(rects[2].color, gui_test::light_green);
  // Input box: border 2 inside its edge, white inside.
  EXPECT_EQ(rects[3].rect, (gui::Rect{-77.5, 0, 125, 30}));
  EXPECT_EQ(rects[3].color, gui_test::dark_green);
  EXPECT_EQ(rects[4].rect, (gui::Rect{-77.5, 0, 121, 26}));
  EXPECT_EQ(rects[4].color, gui::white);
  // Button, idle: the pointer is at the window's centre, over the canvas.
  EXPECT_EQ(rects[5].rect, (gui::Rect{77.5, 0, 125, 30}));
  EXPECT_EQ(rects[5].color, gui_test::dark_green);
  EXPECT_EQ(rects[6].rect, (gui::Rect{77.5, 0, 121, 26}));
  EXPECT_EQ(rects[6].color, gui_test::button_base);

  std::vector<gui::GlyphRun> runs = primitives_of<gui::GlyphRun>(frame);
  ASSERT_EQ(runs.size(), 4u);  // heading, box text, label, result
  const gui::GlyphRun& heading = runs[0];
  EXPECT_EQ(heading.color, gui::white);
  EXPECT_EQ(heading.scale, 1.0);
  ASSERT_EQ(heading.glyphs.size(), 19u);
  EXPECT_EQ(heading.glyphs[0].glyph, gui::GlyphId{'Q'});
  EXPECT_EQ(heading.glyphs[0].origin, (gui::Point{-75.5, 25}));  // baseline 25 below the top
  EXPECT_EQ(heading.glyphs[18].origin, (gui::Point{-75.5 + 18 * 8, 25}));

  // Box text: size 15, from the text area's left edge (x 37), baseline at y 57.
  const gui::GlyphRun& box_text = runs[1];
  EXPECT_EQ(box_text.color, gui::black);
  EXPECT_DOUBLE_EQ(box_text.scale, gui::scale_for(test_support::fake_font(), 15));
  ASSERT_EQ(box_text.glyphs.size(), 3u);
  EXPECT_EQ(box_text.glyphs[0].origin, (gui::Point{37 - 170.0, 50 - 57.0}));

  // Label: size 18, black, its line box centred on the button.
  const gui::GlyphRun& label = runs[2];
  EXPECT_EQ(label.color, gui::black);
  EXPECT_DOUBLE_EQ(label.scale, gui::scale_for(test_support::fake_font(), 18));
  ASSERT_EQ(label.glyphs.size(), 9u);
  double label_width = gui::lay_out_line(panel.ui, "sin_deg !", 18).line.width;
  EXPECT_DOUBLE_EQ(label.glyphs[0].origin.x, 77.5 - label_width / 2);
  EXPECT_DOUBLE_EQ(label.glyphs[0].origin.y, -9);

  const gui::GlyphRun& result = runs[3];
  EXPECT_EQ(result.color, gui::white);
  ASSERT_EQ(result.glyphs.size(), 1u);
  EXPECT_EQ(result.glyphs[0].origin, (gui::Point{-3.5, -40}));  // baseline 10 above the bottom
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
  EXPECT_EQ(under(320, 90), panel.ids.canvas);
  EXPECT_EQ(under(170, 15), panel.ids.heading);
  EXPECT_EQ(under(33, 50), panel.ids.input_box);  // the frame: 3 inside the left edge
  EXPECT_EQ(under(90, 50), gui::text_area_id(panel.ids.input_box));
  EXPECT_EQ(under(247.5, 50), panel.ids.button);
  EXPECT_EQ(under(325, 50), panel.ids.button);  // on the label, past the button's right edge
  EXPECT_EQ(under(170, 80), panel.ids.result_line);
}

// Every rectangle and position finite; every drawn rectangle of positive area.
void expect_sane(const Panel& panel, const gui::DrawList* frame) {
  for (const gui::WidgetRecord& widget : panel.ui.widgets) {
    for (double v : {widget.rect.x, widget.rect.y, widget.rect.w, widget.rect.h}) {
      ASSERT_TRUE(std::isfinite(v)) << "widget " << widget.id;
    }
  }
  if (!frame) return;
  for (const gui::Primitive& p : frame->primitives) {
    if (const auto* r = std::get_if<gui::FilledRect>(&p)) {
      EXPECT_GT(r->rect.w, 0);
      EXPECT_GT(r->rect.h, 0);
      ASSERT_TRUE(std::isfinite(r->rect.x) && std::isfinite(r->rect.y));
    } else if (const auto* run = std::get_if<gui::GlyphRun>(&p)) {
      ASSERT_TRUE(std::isfinite(run->scale) && run->scale > 0);
      for (const gui::PlacedGlyph& g : run->glyphs) {
        ASSERT_TRUE(std::isfinite(g.origin.x) && std::isfinite(g.origin.y));
      }
    }
  }
}

TEST(GuiLayout, TinyAndEmptyWindowsNeitherCrashNorGiveNaN) {
  Panel panel(0, 0);
  gui_test::PassOutcome first = panel.pass();
  expect_sane(panel, first.frame ? &*first.frame : nullptr);
  EXPECT_EQ(panel.widget(panel.ids.button).rect.w, -45);  // laid out, never clamped
  const double sizes[][2] = {{0, 0},    {1, 1},     {14, 14},   {89, 30}, {90, 100},
                             {103, 40}, {117, 100}, {118, 100}, {0, 100}, {340, 0}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
    gui_test::PassOutcome out = panel.pass({gui::ResizeInput{size[0], size[1]}});
    expect_sane(panel, out.frame ? &*out.frame : nullptr);
    // Press and release everywhere the widgets might be.
    for (double wx : {0.0, size[0] / 2, size[0], -5.0}) {
      out = panel.pass(
          {panel.move_to(wx, size[1] / 2), gui_test::left_press, gui_test::left_release});
      expect_sane(panel, out.frame ? &*out.frame : nullptr);
    }
  }
}

}  // namespace
