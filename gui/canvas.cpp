/*
 * Declares a canvas for one pass. Its rectangle takes its size from its own placement or from the
 * previously declared widget's rectangle, and its record carries one framed rectangle, with theme
 * defaults for any unset setting.
 */
#include "gui/canvas.h"

#include "gui/shapes.h"
#include "gui/ui_state.h"

namespace gui {

void Canvas::set(WidgetId id, WidgetPass& pass) const {
  // Without UI state there is no theme, so nothing is declared.
  if (!pass.ui) return;
  const Theme& theme = pass.ui->theme;
  Rect size = previous_rect(pass);
  Rect rect = place(pass, placement, placement.w.value_or(size.w), placement.h.value_or(size.h),
                    DefaultPosition::CentredOnParent);
  // The inner area is the rectangle inset by the padding.
  WidgetRecord record{id,     parent_of(pass, placement),
                      rect,   inset(rect, padding.value_or(theme.padding)),
                      {rect}, {},
                      {}};
  push_framed_rect(record.primitives, rect, border_width.value_or(theme.border_width),
                   border_colour.value_or(theme.border_color),
                   fill.value_or(theme.background_color));
  declare(pass, std::move(record));
}

}  // namespace gui
