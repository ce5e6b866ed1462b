#pragma once
// The GUI state and the widget pass: widgets are declared anew on every pass under
// stable ids; the state under each id lasts from pass to pass.
//
// Panel-facing API (used by src/main). Sketch of one pass:
//   gui::WidgetPass pass = gui::begin_pass(ui);
//   gui::Canvas{}.pad(0).color(c).set(ids.canvas, pass);
//   double w = gui::rect_of(pass, ids.canvas)->w;
//   gui::Text{"heading"}.font_size(20).color(gui::white).mid_top_with_margin_on(ids.canvas, 5)
//       .set(ids.heading, pass);
//   std::vector<gui::TextBoxEvent> events = gui::TextBox{text}.font_size(15).w_h(b, 30)
//       .mid_left_with_margin_on(ids.canvas, 30).border(2).border_color(c).color(gui::white)
//       .set(ids.input_box, pass);
//   std::uint16_t clicks = gui::Button{}.w_h(b, 30).right_from(ids.input_box, 30)
//       .label("sin_deg !").color(c).border(2).border_color(c).set(ids.button, pass);
//   ...
//   gui::end_pass(std::move(pass));
//   if (std::optional<gui::DrawList> list = gui::draw_if_changed(ui)) { ...render... }
#include <chrono>
#include <cstdint>
#include <optional>

#include "gui/draw_list.h"
#include "gui/font.h"
#include "gui/input.h"

namespace gui {

using WidgetId = std::uint32_t;
using TimePoint = std::chrono::steady_clock::time_point;

struct Ui;  // full definition owned by the gui core

// Default theme, redraw counter 3, no font yet.
Ui make_ui(double width, double height);
FontMap& font_map(Ui& ui);
WidgetId next_widget_id(Ui& ui);  // the id generator: a new distinct id per call

// One input, handled in arrival order; `now` serves the double-click rule.
void handle_input(Ui& ui, const Input& input, TimePoint now);

// Primitives when the redraw counter is above 0 (and lowers it), otherwise none.
std::optional<DrawList> draw_if_changed(Ui& ui);

}  // namespace gui
