#pragma once
// Placement rules: where a widget goes relative to widgets already declared in the pass.
// Every rectangle is worked out at declaration from the size given and the rectangles
// of this pass; nothing is clamped or snapped.
#include <optional>
#include <variant>

#include "gui/draw_list.h"
#include "gui/ids.h"

namespace gui {

struct WidgetPass;

// Start is the left or bottom side, End the right or top side, on the axis in question.
enum class Side : std::uint8_t { Start, End };

// Centred on the target's inner area.
struct MiddleOf {
  WidgetId target = 0;
};
// Inside the target's inner area, `margin` from its edge on `side`.
struct EdgeOf {
  WidgetId target = 0;
  Side side = Side::Start;
  double margin = 0;
};
// Outside the target's rectangle, `gap` beyond its edge on `side`.
struct Beside {
  WidgetId target = 0;
  Side side = Side::End;
  double gap = 0;
};
// Sharing the target's edge on `side`.
struct AlignedWith {
  WidgetId target = 0;
  Side side = Side::Start;
};

using AxisPosition = std::variant<std::monostate, MiddleOf, EdgeOf, Beside, AlignedWith>;

// What a widget kind does on an axis that is given no position.
enum class DefaultPosition : std::uint8_t {
  AfterPrevious,    // the theme's: left edge on the previous widget's, the gap below it
  CentredOnParent,  // the canvas's
};

// The size and position settings that every widget builder carries.
struct Placement {
  std::optional<double> w;
  std::optional<double> h;
  AxisPosition x;
  AxisPosition y;
};

// The widget a placement refers to first (its parent), else the pass's root.
WidgetId parent_of(const WidgetPass& pass, const Placement& placement);

// The rectangle of a widget of size w x h. An axis without a position follows the other
// axis's neighbour when that one is Beside (to the right of Y: top edge on Y's top edge),
// else the widget kind's default. A target not declared in this pass counts as the root.
Rect place(const WidgetPass& pass, const Placement& placement, double w, double h,
           DefaultPosition fallback);

// The size of the widget declared just before, the default size of boxes and canvases.
Rect previous_rect(const WidgetPass& pass);

}  // namespace gui
