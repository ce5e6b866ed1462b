#pragma once
// The widget pass: the per-pass context into which widgets are declared. Begun on the GUI
// state, it declares the root widget (the window's size, centred, transparent); it ends with
// end_pass, or when it is destroyed, so an exception that unwinds through a panel still
// leaves the GUI state consistent.
#include <optional>
#include <vector>

#include "gui/draw_list.h"
#include "gui/ids.h"
#include "gui/widget_record.h"

namespace gui {

struct Ui;

struct WidgetPass {
  Ui* ui = nullptr;                   // none once the pass has ended
  std::vector<WidgetRecord> records;  // this pass's widgets in declaration order, root first

  WidgetPass() = default;
  explicit WidgetPass(Ui& gui) : ui(&gui) {}
  WidgetPass(WidgetPass&& other) noexcept;
  WidgetPass& operator=(WidgetPass&& other) noexcept;
  WidgetPass(const WidgetPass&) = delete;
  WidgetPass& operator=(const WidgetPass&) = delete;
  ~WidgetPass();
};

// Begins a pass; throws std::logic_error while another pass of `ui` is open.
[[nodiscard]] WidgetPass begin_pass(Ui& ui);

// Ends the pass: a widget set that differs from the previous pass's (ids in drawing order)
// asks for a redraw and finds the widget under the pointer again; the pass's widgets become
// the drawing order; the GUI events of the pass are discarded.
void end_pass(WidgetPass&& pass);

// The rectangle of a widget declared in this pass, if it was.
std::optional<Rect> rect_of(const WidgetPass& pass, WidgetId id);
const WidgetRecord* record_of(const WidgetPass& pass, WidgetId id);

// For widgets: adds the record (a second declaration under the same id replaces the first
// in place) and asks for a redraw when it is new or differs from the previous pass's.
void declare(WidgetPass& pass, WidgetRecord record);

}  // namespace gui
