/*
 * Keeps the GUI state between passes: make_ui and resizes clamp the size, every input reaches the
 * pointer handler, and draw_if_changed joins the last ended pass's primitives while the redraw
 * counter lasts.
 */
#include "gui/ui_state.h"

#include <cmath>

namespace gui {
namespace {

// NaN, infinities, zero and negatives all become 0: -5 gives 0, and 640 stays 640.
double sane_size(double value) {
  return std::isfinite(value) && value > 0 ? value : 0;
}

}  // namespace

Ui make_ui(double width, double height) {
  Ui ui;
  ui.width = sane_size(width);
  ui.height = sane_size(height);
  ui.root = next_id(ui.ids);
  return ui;
}

FontMap& font_map(Ui& ui) {
  return ui.fonts;
}

WidgetId next_widget_id(Ui& ui) {
  return next_id(ui.ids);
}

void handle_input(Ui& ui, const Input& input, TimePoint now) {
  if (const ResizeInput* resize = std::get_if<ResizeInput>(&input)) {
    ui.width = sane_size(resize->width);
    ui.height = sane_size(resize->height);
    mark_changed(ui);
  }
  handle_pointer_input(ui.pointer, ui.events, ui.widgets, ui.theme, input, now);
}

void mark_changed(Ui& ui) {
  ui.redraw_counter = 3;
}

std::optional<DrawList> draw_if_changed(Ui& ui) {
  // With the counter at 3, three calls return a list and the fourth returns none, unless a change
  // resets the counter in between.
  if (ui.redraw_counter == 0) return std::nullopt;
  --ui.redraw_counter;
  DrawList list{ui.width, ui.height, {}};
  for (const WidgetRecord& widget : ui.widgets) {
    list.primitives.insert(list.primitives.end(), widget.primitives.begin(),
                           widget.primitives.end());
  }
  return list;
}

const WidgetRecord* drawn_widget(const Ui& ui, WidgetId id) {
  for (const WidgetRecord& widget : ui.widgets) {
    if (widget.id == id) return &widget;
  }
  return nullptr;
}

}  // namespace gui
