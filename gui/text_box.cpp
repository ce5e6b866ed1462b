#include "gui/text_box.h"

#include <cmath>
#include <type_traits>
#include <utility>

#include "gui/shapes.h"
#include "gui/text_edit.h"
#include "gui/text_measure.h"
#include "gui/ui_state.h"

namespace gui {
namespace {

// One GUI event addressed to the text area, applied to its editing state.
void apply(TextEdit& edit, const TextAreaFrame& frame, const GuiEvent& event) {
  std::visit(
      [&](const auto& e) {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, TextEvent>) {
          text_edit_type(edit, frame, e.text, e.modifiers);
        } else if constexpr (std::is_same_v<T, KeyPressEvent>) {
          text_edit_key(edit, frame, e.key, e.modifiers);
        } else if constexpr (std::is_same_v<T, MousePressEvent>) {
          text_edit_press(edit, frame, e.button, e.position);
        } else if constexpr (std::is_same_v<T, MouseDragEvent>) {
          if (e.button == MouseButton::Left) text_edit_motion(edit, frame, e.to);
        } else if constexpr (std::is_same_v<T, MouseReleaseEvent>) {
          text_edit_release(edit, e.button);
        }
        // Clicks and double clicks mean nothing to the text area.
      },
      event);
}

bool finite(Point p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// What the renderer is handed: no glyphs without a usable font, no rectangle of no positive
// area, nothing off at infinity where a font's absurd metrics ran the pen away.
void keep_drawable(std::vector<Primitive>& out, Primitive primitive, bool has_font) {
  if (auto* run = std::get_if<GlyphRun>(&primitive)) {
    if (!has_font) return;
    std::erase_if(run->glyphs, [](const PlacedGlyph& g) { return !finite(g.origin); });
    if (run->glyphs.empty()) return;
  } else if (const auto* rect = std::get_if<FilledRect>(&primitive)) {
    const Rect& r = rect->rect;
    if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h) &&
          r.w > 0 && r.h > 0)) {
      return;
    }
  } else if (const auto* line = std::get_if<LineSegment>(&primitive)) {
    if (!finite(line->from) || !finite(line->to)) return;
  }
  out.push_back(std::move(primitive));
}

}  // namespace

// One line and the spacing of 1.0 below it.
Rect text_area_rect(const Rect& box, double border_width, double text_padding, double font_size) {
  return Rect{box.x, box.y, box.w - 2 * (border_width + text_padding), font_size + 1};
}

std::vector<TextBoxEvent> TextBox::set(WidgetId id, WidgetPass& pass) const {
  if (!pass.ui) return {};
  Ui& ui = *pass.ui;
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

  // The box's text is always in the first font of the map; one that cannot lay text out
  // leaves the text without glyphs and every advance 0.
  const std::optional<SizedFont> font = choose_font(ui.fonts, theme, FontId{0}, font_size);
  const Rect area = text_area_rect(rect, border, padding, font_size);
  const TextAreaFrame frame{area, font ? font->font : nullptr, font_size};
  const WidgetId area_id = text_area_id(id);

  TextEdit& edit = ui.text_edits[id];
  text_edit_begin(edit, content, frame);
  for (const GuiEvent& event : ui.events) {
    if (target_of(event) == area_id) apply(edit, frame, event);
  }
  TextEditReport report = text_edit_end(edit);

  std::vector<TextBoxEvent> events;
  if (report.new_text) events.emplace_back(TextBoxUpdate{std::move(*report.new_text)});
  events.insert(events.end(), report.return_presses, TextBoxEnter{});

  // The text, cursor and selection count as the text area wherever they reach: its
  // rectangle, then every line's box on top.
  WidgetRecord text_area{
      area_id, id, area, area, {area}, {}, widget_state(TextAreaState{edit.cursor, edit.drag})};
  for (std::size_t line = 0; line < edit.layout.lines.size(); ++line) {
    text_area.hit_areas.push_back(line_box(edit.layout, frame, line));
  }
  DrawList drawn;
  const bool has_keyboard = ui.pointer.keyboard_capture == area_id;
  draw_text_edit(edit, frame, font ? font->id : FontId{0}, text_colour.value_or(theme.label_color),
                 has_keyboard, drawn);
  for (Primitive& p : drawn.primitives) {
    keep_drawable(text_area.primitives, std::move(p), font.has_value());
  }
  declare(pass, std::move(text_area));
  return events;
}

}  // namespace gui
