#pragma once
// What a widget leaves behind in a pass: where it lies, where the pointer finds it, how it
// looks. The GUI compares these between passes to see what changed.
#include <optional>
#include <variant>
#include <vector>

#include "gui/draw_list.h"
#include "gui/ids.h"
#include "gui/text_edit.h"

namespace gui {

// A widget's look towards the pointer, from the pointer state when it is declared.
enum class Interaction : std::uint8_t { Idle, Hover, Press };

// A text area's cursor, selection and drag: a moved cursor or a changed selection is a change
// even where it draws the same (a selection of no characters, a release ending a drag).
struct TextAreaState {
  TextCursor cursor;
  DragState drag = DragState::None;
  friend bool operator==(const TextAreaState&, const TextAreaState&) = default;
};

// State a widget keeps or shows beyond its primitives; a difference counts as a change.
using WidgetState = std::variant<std::monostate, Interaction, TextAreaState>;

struct WidgetRecord {
  WidgetId id = 0;
  std::optional<WidgetId> parent;
  Rect rect;
  Rect inner;                         // rect less padding: what placements on this widget measure
  std::vector<Rect> hit_areas;        // where the pointer finds this widget, bottom to top
  std::vector<Primitive> primitives;  // its look, back to front
  WidgetState state;
  friend bool operator==(const WidgetRecord&, const WidgetRecord&) = default;
};

}  // namespace gui
