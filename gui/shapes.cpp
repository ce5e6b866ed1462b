/*
 * Rectangle helpers for widget frames, which leave out any rectangle of no positive area or with
 * values that are not finite.
 */
#include "gui/shapes.h"

#include <cmath>

namespace gui {

Rect inset(const Rect& rect, const Padding& padding) {
  // x and y move by half the difference of opposite paddings: left 4 and right 0 on a width of 20
  // move x by 2 and leave the width 16. Equal paddings only shrink the rectangle.
  return Rect{rect.x + (padding.left - padding.right) / 2,
              rect.y + (padding.bottom - padding.top) / 2, rect.w - padding.left - padding.right,
              rect.h - padding.bottom - padding.top};
}

Rect inset(const Rect& rect, double all) {
  return inset(rect, Padding{all, all, all, all});
}

void push_rect(std::vector<Primitive>& out, const Rect& rect, Color color) {
  bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.w) &&
                std::isfinite(rect.h);
  if (finite && rect.w > 0 && rect.h > 0) out.push_back(FilledRect{rect, color});
}

void push_framed_rect(std::vector<Primitive>& out, const Rect& rect, double border_width,
                      Color border_color, Color fill) {
  if (border_width > 0) push_rect(out, rect, border_color);
  push_rect(out, inset(rect, border_width > 0 ? border_width : 0), fill);
}

}  // namespace gui
