// The pointer state: the click rule and count, the button's looks, pointer and keyboard
// capture, double clicks and the modifier set.
#include <gtest/gtest.h>

#include <chrono>

#include "gui/gui.h"
#include "tests/gui/gui_test_panel.h"

namespace {

using gui::Interaction;
using gui_test::left_press;
using gui_test::left_release;
using gui_test::Panel;
using namespace std::chrono_literals;

// GUI positions in the 340 x 100 panel.
const gui::Input on_button = gui::MotionInput{77.5, 0};  // window (247.5, 50)
// Window (250, 48), 2.5 across and 2 up from on_button and still over the button, so it gives a
// fresh motion without leaving the button.
const gui::Input on_button_2 = gui::MotionInput{80, 2};
// Right of the button, inside the panel and over nothing but the canvas.
const gui::Input on_canvas = gui::MotionInput{150, -40};  // window (320, 90)
// A second canvas spot, window (310, 90), for motion that stays on the canvas.
const gui::Input on_canvas_2 = gui::MotionInput{140, -40};
// Right and middle button inputs, which the tests below expect never to click, never to give the
// press look and never to move keyboard capture.
const gui::Input right_press = gui::ButtonPressInput{gui::MouseButton::Right};
const gui::Input right_release = gui::ButtonReleaseInput{gui::MouseButton::Right};
const gui::Input middle_press = gui::ButtonPressInput{gui::MouseButton::Middle};
const gui::Input middle_release = gui::ButtonReleaseInput{gui::MouseButton::Middle};

// One pass of a case: every input in `inputs` goes into the same pass, which must report `clicks`
// clicks and leave the button declared with `look`.
struct Step {
  std::vector<gui::Input> inputs;
  std::uint16_t clicks;
  Interaction look;  // the button's look declared in that pass
};
struct ClickCase {
  const char* name;
  std::vector<Step> steps;
};

// Each case starts on a fresh panel after one empty pass, so the pointer begins at the centre over
// the canvas; steps run in order and their state carries on to the next step.
const ClickCase click_cases[] = {
    {"press and release on the button",
     {{{on_button}, 0, Interaction::Hover},
      {{left_press}, 0, Interaction::Press},
      {{left_release}, 1, Interaction::Hover}}},
    {"press and release in one pass: one click, never the press look",
     {{{on_button}, 0, Interaction::Hover}, {{left_press, left_release}, 1, Interaction::Hover}}},
    {"drag off and back, release on it",
     {{{on_button}, 0, Interaction::Hover},
      {{left_press}, 0, Interaction::Press},
      {{on_canvas}, 0, Interaction::Press},
      {{on_button_2}, 0, Interaction::Press},
      {{left_release}, 1, Interaction::Hover}}},
    {"press on the button, release on the canvas",
     {{{on_button}, 0, Interaction::Hover},
      {{left_press}, 0, Interaction::Press},
      {{on_canvas, left_release}, 0, Interaction::Idle},
      {{on_canvas_2}, 0, Interaction::Idle}}},
    {"press elsewhere, release on the button",
     {{{on_canvas}, 0, Interaction::Idle},
      {{left_press}, 0, Interaction::Idle},
      {{on_button}, 0, Interaction::Idle},
      {{left_release}, 0, Interaction::Idle},
      {{}, 0, Interaction::Idle},
      {{on_button_2}, 0, Interaction::Hover}}},
    {"two clicks in one pass",
     {{{on_button}, 0, Interaction::Hover},
      {{left_press, left_release, left_press, left_release}, 2, Interaction::Hover}}},
    {"right and middle buttons never click nor press",
     {{{on_button}, 0, Interaction::Hover},
      {{right_press}, 0, Interaction::Hover},
      {{right_release}, 0, Interaction::Hover},
      {{middle_press, middle_release}, 0, Interaction::Hover}}},
    {"a right press then a left click: the left click counts",
     {{{on_button, right_press}, 0, Interaction::Hover},
      {{left_press, left_release}, 1, Interaction::Hover}}},
    {"release outside the window: press look until a press and release inside",
     {{{on_button}, 0, Interaction::Hover},
      {{left_press}, 0, Interaction::Press},
      {{on_canvas}, 0, Interaction::Press},  // then out of the window: no release comes
      {{on_button}, 0, Interaction::Press},
      {{left_press, left_release}, 1, Interaction::Hover}}},
    {"a left release after a press outside the window",
     {{{on_button}, 0, Interaction::Hover}, {{left_release}, 0, Interaction::Hover}}},
    {"modifiers held: clicks count alike",
     {{{on_button}, 0, Interaction::Hover},
      {{gui::KeyPressInput{gui::Key::LeftShift}, gui::KeyPressInput{gui::Key::LeftCtrl}, left_press,
        left_release},
       1,
       Interaction::Hover}}},
    {"before any motion the pointer is at the centre, over the canvas",
     {{{}, 0, Interaction::Idle}, {{left_press, left_release}, 0, Interaction::Idle}}},
    {"a double click counts twice",
     {{{on_button}, 0, Interaction::Hover},
      {{left_press, left_release}, 1, Interaction::Hover},
      {{left_press, left_release}, 1, Interaction::Hover}}},
};

TEST(GuiPointer, ClickRuleAndButtonLooks) {
  for (const ClickCase& c : click_cases) {
    SCOPED_TRACE(c.name);
    Panel panel;
    panel.pass();
    int index = 0;
    for (const Step& step : c.steps) {
      SCOPED_TRACE(testing::Message() << "step " << index++);
      // The step's inputs all go into a single pass, whose outcome reports the clicks that pass
      // counted.
      gui_test::PassOutcome out = panel.pass(step.inputs);
      EXPECT_EQ(out.clicks, step.clicks);
      EXPECT_EQ(panel.button_look(), step.look);
      // Steps are 100 ms apart, inside the 500 ms double-click window, so the double click case
      // checks that each click of the pair still counts once.
      panel.now += 100ms;
    }
  }
}

TEST(GuiPointer, FrameShowsTheLookOfThePass) {
  Panel panel;
  panel.pass();
  // The button's fill in the panel's centred coordinates: centre (77.5, 0), 121 by 26. drawn_fill
  // takes the first FilledRect with exactly this rect and falls back to a default Color when none
  // has it.
  const gui::Rect fill{77.5, 0, 121, 26};
  auto drawn_fill = [&](const gui_test::PassOutcome& out) {
    for (const gui::Primitive& p : out.frame->primitives) {
      const auto* r = std::get_if<gui::FilledRect>(&p);
      if (r && r->rect == fill) return r->color;
    }
    return gui::Color{};
  };
  EXPECT_EQ(drawn_fill(panel.pass({on_button})), gui::hover_shade(gui_test::button_base));
  EXPECT_EQ(drawn_fill(panel.pass({left_press})), gui::press_shade(gui_test::button_base));
  // Moving off and releasing in one pass leaves the idle look, so the plain base colour is drawn.
  EXPECT_EQ(drawn_fill(panel.pass({on_canvas, left_release})), gui_test::button_base);
}

TEST(GuiPointer, PointerCaptureMovesOnlyWhileTheLeftButtonIsUp) {
  Panel panel;
  EXPECT_EQ(panel.ui.pointer.under_pointer, std::nullopt);  // found at the end of a pass
  panel.pass();
  EXPECT_EQ(panel.ui.pointer.under_pointer, panel.ids.canvas);
  EXPECT_EQ(panel.ui.pointer.pointer_capture, panel.ids.canvas);

  // The press lands on the canvas, which keeps the capture while the left button is held, though
  // the pointer ends the pass over the button.
  panel.pass({on_canvas, left_press, on_button});
  EXPECT_EQ(panel.ui.pointer.under_pointer, panel.ids.button);
  EXPECT_EQ(panel.ui.pointer.pointer_capture, panel.ids.canvas);
  panel.pass({left_release});  // the canvas is not under the pointer: it loses the capture
  EXPECT_EQ(panel.ui.pointer.pointer_capture, std::nullopt);
  panel.pass({gui::ScrollInput{0, -10}});  // a wheel turn finds it again
  EXPECT_EQ(panel.ui.pointer.pointer_capture, panel.ids.button);

  // A right button held does not stop the capture from moving.
  panel.pass({right_press, on_canvas});
  EXPECT_EQ(panel.ui.pointer.pointer_capture, panel.ids.canvas);
}

TEST(GuiPointer, KeyboardCaptureMovesAtLeftPressesOnly) {
  Panel panel;
  panel.pass();
  const gui::WidgetId text_area = gui::text_area_id(panel.ids.input_box);
  const gui::Input on_text_area = panel.move_to(90, 50);
  const gui::Input on_frame = panel.move_to(33, 50);  // 3 inside the box's left edge
  EXPECT_EQ(panel.ui.pointer.keyboard_capture, std::nullopt);

  panel.pass({on_text_area});
  EXPECT_EQ(panel.ui.pointer.keyboard_capture, std::nullopt);  // motion moves nothing
  panel.pass({left_press, left_release});
  EXPECT_EQ(panel.ui.pointer.keyboard_capture, text_area);
  // Right and middle presses over the button leave the keyboard capture where it is.
  panel.pass({on_button, right_press, right_release, middle_press, middle_release});
  EXPECT_EQ(panel.ui.pointer.keyboard_capture, text_area);
  // A key press and a loss and regain of focus leave it in place too.
  panel.pass({gui::KeyPressInput{gui::Key::Return}, gui::FocusInput{false}, gui::FocusInput{true}});
  EXPECT_EQ(panel.ui.pointer.keyboard_capture, text_area);
  // A left click on the box's frame, outside its text area, gives the capture to the box itself.
  panel.pass({on_frame, left_press, left_release});
  EXPECT_EQ(panel.ui.pointer.keyboard_capture, panel.ids.input_box);
  panel.pass({on_text_area, left_press, left_release});
  EXPECT_EQ(panel.ui.pointer.keyboard_capture, text_area);
  panel.pass({on_button, left_press});  // at the press, not the release
  EXPECT_EQ(panel.ui.pointer.keyboard_capture, panel.ids.button);
}

// The events a sequence of inputs makes, before any pass reads them.
std::vector<gui::GuiEvent> events_of(Panel& panel,
                                     const std::vector<std::pair<gui::Input, int>>& timed) {
  // Inputs go straight to handle_input with times counted from a zero TimePoint, not the panel's
  // clock; no pass runs, so ui.events still holds everything they queued.
  for (const auto& [input, ms] : timed) {
    gui::handle_input(panel.ui, input, gui::TimePoint{} + std::chrono::milliseconds(ms));
  }
  return panel.ui.events;
}

// Keeps only the double clicks, in the order they were queued.
std::vector<gui::DoubleClickEvent> double_clicks(const std::vector<gui::GuiEvent>& events) {
  std::vector<gui::DoubleClickEvent> out;
  for (const gui::GuiEvent& e : events) {
    if (const auto* d = std::get_if<gui::DoubleClickEvent>(&e)) out.push_back(*d);
  }
  return out;
}

TEST(GuiPointer, DoubleClickWithin500MsAtTheSamePosition) {
  struct Case {
    const char* name;
    std::vector<std::pair<gui::Input, int>> inputs;
    std::size_t double_clicks;
  };
  // Half a unit from on_button, where every case's clicks happen: even this small a move between
  // the clicks cancels the pair.
  const gui::Input moved = gui::MotionInput{77.5, 0.5};
  // The first two cases together show the gap is taken between the two releases, 10 to 509 and 0
  // to 500, whatever the presses' times, and must be under 500 ms. Pairs never overlap: four quick
  // clicks give two double clicks, the first with the second and the third with the fourth.
  const Case cases[] = {
      {"499 ms apart",
       {{left_press, 0}, {left_release, 10}, {left_press, 400}, {left_release, 509}},
       1},
      {"500 ms apart",
       {{left_press, 0}, {left_release, 0}, {left_press, 0}, {left_release, 500}},
       0},
      {"moved in between",
       {{left_press, 0}, {left_release, 0}, {moved, 1}, {left_press, 2}, {left_release, 3}},
       0},
      {"another button",
       {{left_press, 0}, {left_release, 0}, {right_press, 1}, {right_release, 2}},
       0},
      {"a third click starts over",
       {{left_press, 0},
        {left_release, 0},
        {left_press, 1},
        {left_release, 1},
        {left_press, 2},
        {left_release, 2},
        {left_press, 3},
        {left_release, 3}},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Panel panel;
    // Each case starts with the pointer over the button, so every double click found must name the
    // button.
    panel.pass({on_button});
    std::vector<gui::GuiEvent> events = events_of(panel, c.inputs);
    std::vector<gui::DoubleClickEvent> doubles = double_clicks(events);
    EXPECT_EQ(doubles.size(), c.double_clicks);
    for (const auto& d : doubles) EXPECT_EQ(d.widget, panel.ids.button);
  }
}

TEST(GuiPointer, EventsCarryTheirTargetAndModifiers) {
  Panel panel;
  panel.pass();
  // Clicking the text area first gives it the keyboard capture that the text and key events below
  // carry.
  panel.pass({panel.move_to(90, 50), left_press, left_release});
  const gui::WidgetId text_area = gui::text_area_id(panel.ids.input_box);
  std::vector<gui::GuiEvent> events =
      events_of(panel, {{gui::TextInput{"a"}, 0},
                        {gui::KeyPressInput{gui::Key::LeftCtrl}, 0},  // carries the set before it
                        {gui::KeyPressInput{gui::Key::A}, 0},
                        {gui::TextInput{"b"}, 0},
                        {gui::KeyPressInput{gui::Key::RightShift}, 0},
                        {gui::KeyReleaseInput{gui::Key::LeftCtrl}, 0},
                        {gui::KeyPressInput{gui::Key::Left}, 0},
                        {gui::KeyReleaseInput{gui::Key::RightShift}, 0},
                        {gui::KeyPressInput{gui::Key::Return}, 0},
                        {left_press, 0},
                        {panel.move_to(200, 50), 0},
                        {left_release, 0}});
  // Twelve inputs make eleven events: the two key releases queue nothing, while the left release
  // queues both a release and a click.
  ASSERT_EQ(events.size(), 11u);
  auto text = [&](std::size_t i) { return std::get<gui::TextEvent>(events[i]); };
  auto key = [&](std::size_t i) { return std::get<gui::KeyPressEvent>(events[i]); };
  EXPECT_EQ(text(0).modifiers, 0);
  EXPECT_EQ(text(0).keyboard_capture, text_area);
  EXPECT_EQ(key(1).modifiers, 0);
  EXPECT_EQ(key(2).modifiers, gui::modifier_ctrl);
  EXPECT_EQ(text(3).modifiers, gui::modifier_ctrl);
  // Each key press carries the set as it stood just before it: the RightShift press sees only
  // ctrl, and by the Left press ctrl is up and shift is held.
  EXPECT_EQ(key(4).modifiers, gui::modifier_ctrl);
  EXPECT_EQ(key(5).key, gui::Key::Left);
  EXPECT_EQ(key(5).modifiers, gui::modifier_shift);
  EXPECT_EQ(key(6).modifiers, 0);
  EXPECT_EQ(key(6).keyboard_capture, text_area);

  auto press = std::get<gui::MousePressEvent>(events[7]);
  EXPECT_EQ(press.pointer_capture, text_area);
  // Positions are centred on the panel: window x 90 becomes 90 - 170 = -80, and the middle row,
  // window y 50, becomes 0.
  EXPECT_EQ(press.position, (gui::Point{90 - 170.0, 0}));
  // The capture stays with the text area while the left button is held, wherever it goes.
  auto drag = std::get<gui::MouseDragEvent>(events[8]);
  EXPECT_EQ(drag.pointer_capture, text_area);
  EXPECT_EQ(drag.origin, press.position);
  // Window x 200 is 200 - 170 = 30, over the button, yet the drag still belongs to the text area.
  EXPECT_EQ(drag.to, (gui::Point{30, 0}));
  auto release = std::get<gui::MouseReleaseEvent>(events[9]);
  EXPECT_EQ(release.pointer_capture, text_area);
  auto click = std::get<gui::ClickEvent>(events[10]);
  EXPECT_EQ(click.widget, std::nullopt);  // pressed on the text area, released on the button
  // target_of gives the release's target as the text area, the widget holding the pointer capture,
  // not the button under the pointer.
  EXPECT_EQ(gui::target_of(events[9]), text_area);

  panel.pass();
  EXPECT_TRUE(panel.ui.events.empty());  // the pass's events are gone at its end
}

}  // namespace
