#include "gui/text_box.h"

#include "gui/shapes.h"
#include "gui/text.h"
#include "gui/ui.h"

namespace gui {

// One line and the spacing of 1.0 below it.
Rect text_area_rect(const Rect& box, double border_width, double text_padding, double font_size) {
  return Rect{box.x, box.y, box.w - 2 * (border_width + text_padding), font_size + 1};
}

std::vector<TextBoxEvent> TextBox::set(WidgetId id, WidgetPass& pass) const {
  if (!pass.ui) return {};
  const Ui& ui = *pass.ui;
  const Theme& theme = ui.theme;
  Rect size_before = previous_rect(pass);
  Rect rect = place(pass, placement, placement.w.value_or(size_before.w),
                    placement.h.value_or(size_before.h), DefaultPosition::AfterPrevious);
  double border = border_width.value_or(theme.border_width);
  double font_size = size.value_or(theme.font_size_medium);

  WidgetRecord box{id, parent_of(pass, placement), rect, inset(rect, theme.padding), {rect}, {},
                   {}};
  push_framed_rect(box.primitives, rect, border, border_colour.value_or(theme.border_color),
                   fill.value_or(theme.shape_color));
  declare(pass, std::move(box));

  // The first line's box lies at the top of the text area; glyphs reaching past the area
  // still count as the text area for the pointer.
  Rect area = text_area_rect(rect, border, padding, font_size);
  LaidOutLine text = lay_out_line(ui, content, font_size);
  Rect line{area.left() + text.line.width / 2, area.top() - font_size / 2, text.line.width,
            font_size};
  WidgetRecord text_area{text_area_id(id), id, area, area, {area, line}, {}, {}};
  draw_line(text_area.primitives, text, Point{area.left(), area.top() - font_size},
            text_colour.value_or(theme.label_color));
  declare(pass, std::move(text_area));
  return {};
}

}  // namespace gui
