/*
 * Lays out a single line of text in a chosen font and declares it as a widget whose natural size
 * is the line's width by the font size.
 */
#include "gui/text.h"

#include "gui/shapes.h"
#include "gui/ui_state.h"

namespace gui {

LaidOutLine lay_out_line(const Ui& ui, std::string_view text, double font_size,
                         std::optional<FontId> own_font) {
  LaidOutLine out;
  out.font = choose_font(ui.fonts, ui.theme, own_font, font_size);
  if (out.font) out.line = shape_line(*out.font, decode_utf8(text));
  return out;
}

void draw_line(std::vector<Primitive>& out, const LaidOutLine& text, Point origin, Color color) {
  if (!text.font || text.line.glyphs.empty()) return;
  out.push_back(glyph_run(*text.font, text.line, origin, color));
}

void Text::set(WidgetId id, WidgetPass& pass) const {
  // Without a Ui nothing is declared.
  if (!pass.ui) return;
  const Ui& ui = *pass.ui;
  double font_size = size.value_or(ui.theme.font_size_medium);
  LaidOutLine text = lay_out_line(ui, content, font_size, own_font);
  Rect rect = place(pass, placement, placement.w.value_or(text.line.width),
                    placement.h.value_or(font_size), DefaultPosition::AfterPrevious);
  WidgetRecord record{
      id, parent_of(pass, placement), rect, inset(rect, ui.theme.padding), {rect}, {}, {}};
  // Y grows upward, so an origin one font size below the top lands on the bottom edge at the
  // natural height; in a taller box the baseline stays one font size below the top.
  draw_line(record.primitives, text, Point{rect.left(), rect.top() - font_size},
            colour.value_or(ui.theme.label_color));
  declare(pass, std::move(record));
}

}  // namespace gui
