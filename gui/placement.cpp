/*
 * Turns a widget's placement into its rectangle for the current pass. Each axis is resolved on its
 * own against the records of widgets already declared in this pass. place fills in unset axes from
 * the fallback, then computes both centres. A target id with no record resolves to the first
 * record, the root, so pass.records must not be empty.
 */
#include "gui/placement.h"

#include <type_traits>

#include "gui/ui_state.h"
#include "gui/widget_pass.h"

namespace gui {
namespace {

const WidgetRecord& target_record(const WidgetPass& pass, WidgetId id) {
  const WidgetRecord* record = record_of(pass, id);
  return record ? *record : pass.records.front();
}

std::optional<WidgetId> target_id(const AxisPosition& position) {
  return std::visit(
      [](const auto& p) -> std::optional<WidgetId> {
        if constexpr (std::is_same_v<std::decay_t<decltype(p)>, std::monostate>) {
          return std::nullopt;
        } else {
          return p.target;
        }
      },
      position);
}

// Member pointers let one function serve both axes; low and high give a rectangle's edges on that
// axis.
struct Axis {
  double Rect::*centre;
  double Rect::*size;
};
constexpr Axis x_axis{&Rect::x, &Rect::w};
constexpr Axis y_axis{&Rect::y, &Rect::h};

double low(const Rect& r, Axis axis) {
  return r.*axis.centre - r.*axis.size / 2;
}
double high(const Rect& r, Axis axis) {
  return r.*axis.centre + r.*axis.size / 2;
}

// The centre on one axis of a widget `size` long there.
double centre_on(const WidgetPass& pass, const AxisPosition& position, Axis axis, double size) {
  return std::visit(
      [&](const auto& p) -> double {
        using T = std::decay_t<decltype(p)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return 0;  // resolved by the caller
        } else if constexpr (std::is_same_v<T, MiddleOf>) {
          return target_record(pass, p.target).inner.*axis.centre;
        } else if constexpr (std::is_same_v<T, EdgeOf>) {
          const Rect& inner = target_record(pass, p.target).inner;
          // EdgeOf measures inside the target's inner area. Example: inner x from -100 to 100,
          // margin 30 and size 40 give a Start centre of -100 + 30 + 20 = -50.
          return p.side == Side::Start ? low(inner, axis) + p.margin + size / 2
                                       : high(inner, axis) - p.margin - size / 2;
        } else if constexpr (std::is_same_v<T, Beside>) {
          const Rect& rect = target_record(pass, p.target).rect;
          // Beside measures outside the target's rect; on y, Start places this widget below the
          // target because y grows upward.
          return p.side == Side::Start ? low(rect, axis) - p.gap - size / 2
                                       : high(rect, axis) + p.gap + size / 2;
        } else {
          static_assert(std::is_same_v<T, AlignedWith>);
          const Rect& rect = target_record(pass, p.target).rect;
          // Start lines up the low edges, End the high ones; on y, End means top edges.
          return p.side == Side::Start ? low(rect, axis) + size / 2 : high(rect, axis) - size / 2;
        }
      },
      position);
}

}  // namespace

WidgetId parent_of(const WidgetPass& pass, const Placement& placement) {
  // The x target takes precedence over the y target; with neither, the root is the parent.
  if (std::optional<WidgetId> id = target_id(placement.x)) return *id;
  if (std::optional<WidgetId> id = target_id(placement.y)) return *id;
  return pass.records.front().id;
}

Rect previous_rect(const WidgetPass& pass) {
  return pass.records.back().rect;
}

Rect place(const WidgetPass& pass, const Placement& placement, double w, double h,
           DefaultPosition fallback) {
  const WidgetRecord& previous = pass.records.back();
  AxisPosition x = placement.x;
  AxisPosition y = placement.y;
  // y is settled first because it can depend on x: a Beside on x sets the top edges level.
  if (std::holds_alternative<std::monostate>(y)) {
    if (const Beside* beside = std::get_if<Beside>(&x)) {
      y = AlignedWith{beside->target, Side::End};
    } else if (fallback == DefaultPosition::CentredOnParent) {
      y = MiddleOf{parent_of(pass, placement)};
    } else {
      // Without a UI state the gap is 0.
      double gap = pass.ui ? pass.ui->theme.default_gap_below : 0;
      y = Beside{previous.id, Side::Start, gap};
    }
  }
  if (std::holds_alternative<std::monostate>(x)) {
    if (fallback == DefaultPosition::CentredOnParent) {
      x = MiddleOf{parent_of(pass, placement)};
    } else {
      x = AlignedWith{previous.id, Side::Start};
    }
  }
  // w and h are used as given, even when zero or negative.
  return Rect{centre_on(pass, x, x_axis, w), centre_on(pass, y, y_axis, h), w, h};
}

}  // namespace gui
