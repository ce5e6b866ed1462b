// The real panel's layout at several sizes, its first frame back to front, and sizes down to
// 0 x 0: a wrong margin or colour in the panels shows here, without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "gui/gui.h"
#include "tests/app/panels_fixture.h"

namespace {

using gui_test::WindowRect;
using panels_fixture::Calculator;

// The panel's own colours, as the user sees them.
constexpr gui::Color light_green = gui::rgb(0.5f, 0.9f, 0.5f);
constexpr gui::Color dark_green = gui::rgb(0.0f, 0.8f, 0.0f);
constexpr gui::Color button_base = gui::rgb(0.9f, 0.99f, 0.9f);

// One pass of the sine panel on its argument text, then what the GUI draws.
std::optional<gui::DrawList> pass_and_draw(Calculator& calc,
                                           const std::vector<gui::Input>& inputs = {}) {
  calc.pass(inputs);
  return gui::draw_if_changed(calc.ui);
}

const gui::WidgetRecord& widget(const Calculator& calc, gui::WidgetId id) {
  return *gui::drawn_widget(calc.ui, id);
}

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

TEST(PanelLayout, FollowsTheSizeInThePassOfTheResize) {
  for (const LayoutCase& c : layout_cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    Calculator calc("sin", "0.0");
    calc.pass({});  // laid out at 340 x 100 first
    calc.pass({gui::ResizeInput{c.w, c.h}});
    expect_window_rect(widget(calc, calc.ids.canvas).rect, c.w, c.h, c.canvas, "canvas");
    expect_window_rect(widget(calc, calc.ids.heading).rect, c.w, c.h, c.heading, "heading");
    expect_window_rect(widget(calc, calc.ids.input_box).rect, c.w, c.h, c.input_box, "box");
    expect_window_rect(calc.text_area().rect, c.w, c.h, c.text_area, "text area");
    expect_window_rect(widget(calc, calc.ids.button).rect, c.w, c.h, c.button, "button");
    expect_window_rect(widget(calc, calc.ids.result_line).rect, c.w, c.h, c.result_line,
                       "result line");
  }
}

template <typename T>
std::vector<T> primitives_of(const gui::DrawList& list) {
  std::vector<T> out;
  for (const gui::Primitive& p : list.primitives) {
    if (const T* t = std::get_if<T>(&p)) out.push_back(*t);
  }
  return out;
}

TEST(PanelLayout, FirstFrameDrawsThePanelBackToFront) {
  Calculator calc("sin", "0.0");
  const std::optional<gui::DrawList> first = pass_and_draw(calc);
  ASSERT_TRUE(first);
  const gui::DrawList& frame = *first;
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
  EXPECT_EQ(rects[2].color, light_green);
  // Input box: border 2 inside its edge, white inside.
  EXPECT_EQ(rects[3].rect, (gui::Rect{-77.5, 0, 125, 30}));
  EXPECT_EQ(rects[3].color, dark_green);
  EXPECT_EQ(rects[4].rect, (gui::Rect{-77.5, 0, 121, 26}));
  EXPECT_EQ(rects[4].color, gui::white);
  // Button, idle: the pointer is at the window's centre, over the canvas.
  EXPECT_EQ(rects[5].rect, (gui::Rect{77.5, 0, 125, 30}));
  EXPECT_EQ(rects[5].color, dark_green);
  EXPECT_EQ(rects[6].rect, (gui::Rect{77.5, 0, 121, 26}));
  EXPECT_EQ(rects[6].color, button_base);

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
  double label_width = gui::lay_out_line(calc.ui, "sin_deg !", 18).line.width;
  EXPECT_DOUBLE_EQ(label.glyphs[0].origin.x, 77.5 - label_width / 2);
  EXPECT_DOUBLE_EQ(label.glyphs[0].origin.y, -9);

  const gui::GlyphRun& result = runs[3];
  EXPECT_EQ(result.color, gui::white);
  ASSERT_EQ(result.glyphs.size(), 1u);
  EXPECT_EQ(result.glyphs[0].origin, (gui::Point{-3.5, -40}));  // baseline 10 above the bottom
}

TEST(PanelLayout, WidgetUnderThePointer) {
  Calculator calc("sin", "0.0");
  calc.pass({});
  auto under = [&](double wx, double wy) {
    calc.pass({calc.at(wx, wy)});
    return calc.ui.pointer.under_pointer;
  };
  EXPECT_EQ(under(320, 90), calc.ids.canvas);
  EXPECT_EQ(under(170, 15), calc.ids.heading);
  EXPECT_EQ(under(33, 50), calc.ids.input_box);  // the frame: 3 inside the left edge
  EXPECT_EQ(under(90, 50), gui::text_area_id(calc.ids.input_box));
  EXPECT_EQ(under(247.5, 50), calc.ids.button);
  EXPECT_EQ(under(170, 80), calc.ids.result_line);
}

// Every rectangle and position finite; every drawn rectangle of positive area.
void expect_sane(const Calculator& calc, const std::optional<gui::DrawList>& frame) {
  for (const gui::WidgetRecord& w : calc.ui.widgets) {
    for (double v : {w.rect.x, w.rect.y, w.rect.w, w.rect.h}) {
      ASSERT_TRUE(std::isfinite(v)) << "widget " << w.id;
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

TEST(PanelLayout, TinyAndEmptyWindowsNeitherCrashNorGiveNaN) {
  Calculator calc("sin", "0.0");
  expect_sane(calc, pass_and_draw(calc, {gui::ResizeInput{0, 0}}));
  EXPECT_EQ(widget(calc, calc.ids.button).rect.w, -45);  // laid out, never clamped
  const double sizes[][2] = {{0, 0},    {1, 1},     {14, 14},   {89, 30}, {90, 100},
                             {103, 40}, {117, 100}, {118, 100}, {0, 100}, {340, 0}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
    const double w = size[0], h = size[1];
    expect_sane(calc, pass_and_draw(calc, {gui::ResizeInput{w, h}}));
    // Press and release everywhere the widgets might be.
    for (double wx : {0.0, w / 2, w, -5.0}) {
      const gui::Input at = gui::MotionInput{wx - w / 2, 0};
      expect_sane(calc, pass_and_draw(calc, {at, gui_test::left_press, gui_test::left_release}));
    }
  }
}

}  // namespace
