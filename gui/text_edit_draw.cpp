// The text area's primitives: text, then cursor, then selection over the text.
#include <algorithm>
#include <cmath>

#include "gui/text_edit.h"

namespace gui {
namespace {

double line_top(const TextAreaFrame& frame, std::size_t line) {
  return frame.area.top() - static_cast<double>(line) * (frame.font_size + text_line_spacing);
}

// The text colour brightened by 0.2, a quarter as opaque: black gives rgb(0.2, 0.2, 0.2), 0.25.
Color selection_color(Color text) {
  auto brighten = [](float v) { return std::min(v + 0.2f, 1.0f); };
  return {brighten(text.r), brighten(text.g), brighten(text.b), text.a * 0.25f};
}

}  // namespace

void draw_text_edit(const TextEdit& edit, const TextAreaFrame& frame, FontId font, Color color,
                    bool has_keyboard, DrawList& out) {
  const TextLayout& layout = edit.layout;
  const double left = frame.area.left();

  // All lines go into one glyph run, drawn at the layout's own scale.
  GlyphRun run{font, layout.scale, color, {}};
  for (std::size_t k = 0; k < layout.lines.size(); ++k) {
    const TextLine& line = layout.lines[k];
    // The baseline is the box's bottom edge, a font size below its top.
    const double baseline = line_top(frame, k) - frame.font_size;
    for (std::size_t j = line.char_begin; j < line.char_end; ++j) {
      // pen_x counts from the line's left edge, so the area's left is added.
      run.glyphs.push_back({layout.glyphs[j], {left + layout.pen_x[j], baseline}});
    }
  }
  if (!run.glyphs.empty()) out.primitives.emplace_back(std::move(run));

  if (!has_keyboard) return;

  // The cursor is clamped to a real boundary before its x is read.
  const TextPosition moving = clamp_position(layout, edit.cursor.moving);
  const double x = left + boundary_x_of(layout, moving);
  const double top = line_top(frame, moving.line);
  // A vertical stroke from the box's bottom to its top at the cursor's boundary.
  out.primitives.emplace_back(LineSegment{{x, top - frame.font_size}, {x, top}, 1.0, color});

  if (!edit.cursor.selection) return;
  const TextPosition first = clamp_position(layout, first_end(edit.cursor));
  const TextPosition last = clamp_position(layout, last_end(edit.cursor));
  const Color shade = selection_color(color);
  for (std::size_t k = first.line; k <= last.line && k < layout.lines.size(); ++k) {
    // Middle lines are covered whole; the first and last lines only from or up to the selection's
    // ends.
    const std::size_t from = k == first.line ? first.index : 0;
    const std::size_t to = k == last.line ? last.index : layout.lines[k].char_count();
    if (to <= from) continue;  // no selected characters on this line
    const double x0 = left + boundary_x_of(layout, {k, from});
    const double x1 = left + boundary_x_of(layout, {k, to});
    const double top_k = line_top(frame, k);
    // Rect is centre plus size, so the box is centred between the two x values and half a font
    // size below the line's top.
    out.primitives.emplace_back(FilledRect{
        {(x0 + x1) / 2, top_k - frame.font_size / 2, std::abs(x1 - x0), frame.font_size}, shade});
  }
}

}  // namespace gui
