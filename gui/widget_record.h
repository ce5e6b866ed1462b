#pragma once
// What a widget leaves behind in a pass: where it lies, where the pointer finds it, how it
// looks. The GUI compares these between passes to see what changed.
#include <any>
#include <optional>
#include <utility>
#include <vector>

#include "gui/draw_list.h"
#include "gui/ids.h"

namespace gui {

// What a widget keeps or shows beyond its primitives (a button's look, a text area's cursor):
// a value of a type its kind defines in its own header. Compared for the redraw rule: a
// difference counts as a change. Empty for kinds that keep nothing.
struct WidgetState {
  std::any value;
  bool (*same)(const std::any& a, const std::any& b) = nullptr;  // for two values of its type

  friend bool operator==(const WidgetState& a, const WidgetState& b) {
    if (a.value.type() != b.value.type()) return false;
    return !a.value.has_value() || a.same(a.value, b.value);
  }
};

// The state of a kind whose type T compares with ==.
template <class T>
WidgetState widget_state(T value) {
  return WidgetState{std::any(std::move(value)), [](const std::any& a, const std::any& b) {
                       return std::any_cast<const T&>(a) == std::any_cast<const T&>(b);
                     }};
}

// The state as the kind's own type; none when it holds another.
template <class T>
const T* state_of(const WidgetState& state) {
  return std::any_cast<T>(&state.value);
}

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
