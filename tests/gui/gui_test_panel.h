/*
 * Declares five calculator-like widgets on one Ui and re-declares them on each call of pass, so
 * whole-pass tests can drive the GUI with inputs and inspect the result. The constructor takes the
 * five ids in a fixed order. pass feeds any inputs at the time now, runs one widget pass and asks
 * for a frame. Tests change text, result or label between calls to alter what the next pass
 * declares. The helpers convert between window pixels and GUI coordinates.
 */
#pragma once
// A calculator-like panel for whole-pass GUI tests, with the fake font, and the inputs they
// share.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "tests/support/fake_font.h"

namespace gui_test {

struct Ids {
  gui::WidgetId canvas, heading, input_box, button, result_line;
};

inline constexpr gui::Color light_green = gui::rgb(0.5f, 0.9f, 0.5f);
inline constexpr gui::Color dark_green = gui::rgb(0.0f, 0.8f, 0.0f);
inline constexpr gui::Color button_base = gui::rgb(0.9f, 0.99f, 0.9f);

struct PassOutcome {
  std::uint16_t clicks = 0;
  std::vector<gui::TextBoxEvent> box_events;
  std::optional<gui::DrawList> frame;
};

// The five widgets as the calculator declares them, in its order.
struct Panel {
  gui::Ui ui;
  Ids ids;
  std::string text = "0.0";
  std::string result = "0";
  std::string label = "sin_deg !";
  gui::TimePoint now{};

  explicit Panel(double w = 340, double h = 100, bool with_font = true) : ui(gui::make_ui(w, h)) {
    // Tests that pass false insert a font of their own before the first pass.
    if (with_font) gui::font_map(ui).insert(test_support::fake_font());
    // A braced list evaluates left to right, so the ids are taken in the order canvas, heading,
    // input box, button, result line.
    ids = Ids{gui::next_widget_id(ui), gui::next_widget_id(ui), gui::next_widget_id(ui),
              gui::next_widget_id(ui), gui::next_widget_id(ui)};
  }

  PassOutcome pass(const std::vector<gui::Input>& inputs = {}) {
    for (const gui::Input& input : inputs) gui::handle_input(ui, input, now);
    PassOutcome out;
    gui::WidgetPass p = gui::begin_pass(ui);
    gui::Canvas{}.pad(0).color(light_green).set(ids.canvas, p);
    // The canvas must be set before its rect is read, because the box and button widths are
    // derived from it.
    double w = gui::rect_of(p, ids.canvas)->w;
    // The box and the button share this width, leaving 30 px at each side and between them: in a
    // 340-wide window b is 125, so the box spans window x 30 to 155 and the button 185 to 310.
    double b = (w - 90) / 2;
    gui::Text{"Quorvel Calculuator"}
        .font_size(20)
        .color(gui::white)
        .mid_top_with_margin_on(ids.canvas, 5)
        .set(ids.heading, p);
    // The box reports edits as events instead of changing text; callers that want the new text
    // copy it from an Update.
    out.box_events = gui::TextBox{text}
                         .font_size(15)
                         .w_h(b, 30)
                         .mid_left_with_margin_on(ids.canvas, 30)
                         .border(2)
                         .border_color(dark_green)
                         .color(gui::white)
                         .set(ids.input_box, p);
    out.clicks = gui::Button{}
                     .w_h(b, 30)
                     .right_from(ids.input_box, 30)
                     .label(label)
                     .color(button_base)
                     .border(2)
                     .border_color(dark_green)
                     .set(ids.button, p);
    gui::Text{result}
        .font_size(20)
        .color(gui::white)
        .mid_bottom_with_margin_on(ids.canvas, 10)
        .set(ids.result_line, p);
    gui::end_pass(std::move(p));
    // Empty when draw_if_changed finds nothing to draw, so a pass with no change returns no frame.
    out.frame = gui::draw_if_changed(ui);
    return out;
  }

  // The id must have been set in a pass already run.
  const gui::WidgetRecord& widget(gui::WidgetId id) const { return *gui::drawn_widget(ui, id); }

  gui::Interaction button_look() const {
    return *gui::state_of<gui::Interaction>(widget(ids.button).state);
  }

  // Pointer motion to window pixels (origin top left, y down) of the current size.
  gui::Input move_to(double wx, double wy) const {
    // GUI coordinates have their origin at the window centre with y up: in a 340 x 100 window,
    // window point (90, 50) becomes (-80, 0).
    return gui::MotionInput{wx - ui.width / 2, ui.height / 2 - wy};
  }
};

inline const gui::Input left_press = gui::ButtonPressInput{gui::MouseButton::Left};
inline const gui::Input left_release = gui::ButtonReleaseInput{gui::MouseButton::Left};

// Window pixels (origin top left, y down) of a GUI rectangle in a window of w x h.
struct WindowRect {
  double x_from, x_to, y_from, y_to;
};
inline WindowRect window_rect(const gui::Rect& r, double w, double h) {
  // The inverse of move_to applied to a rectangle's edges; the top edge gives y_from because
  // window y grows downwards.
  return {r.left() + w / 2, r.right() + w / 2, h / 2 - r.top(), h / 2 - r.bottom()};
}

}  // namespace gui_test
