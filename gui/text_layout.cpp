// Line layout, positions and hit tests of the text area.
#include <algorithm>
#include <cmath>

#include "base/utf8.h"
#include "gui/text_edit.h"

namespace gui {
namespace {

double finite_or_zero(double v) {
  return std::isfinite(v) ? v : 0.0;
}

// A double turned into an index in [0, max]; NaN gives 0.
std::size_t clamp_to_index(double v, std::size_t max) {
  // Negative values fall here as well.
  if (!(v > 0)) return 0;
  // Large and infinite values stop at max before the cast; 2.7 with max 5 gives 2.
  if (v >= static_cast<double>(max)) return max;
  return static_cast<std::size_t>(v);
}

}  // namespace

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

double text_height(std::size_t line_count, double font_size) {
  // At size 15, three lines are 45 plus 2 spacing, 47 high.
  if (line_count == 0) return 0;
  const auto n = static_cast<double>(line_count);
  return n * font_size + (n - 1) * text_line_spacing;
}

TextLayout lay_out_text(std::string_view text, const Font* font, double font_size,
                        double wrap_width) {
  TextLayout layout;
  layout.font = font;
  layout.font_size = font_size;
  layout.wrap_width = wrap_width;
  // Without a font the scale is 0, and advances and kerning stay 0.
  layout.scale = font ? finite_or_zero(scale_for(*font, font_size)) : 0.0;
  // The default single line and the {0} offsets are dropped here; the last end_line always adds
  // one line back, so an empty text yields one empty line.
  layout.lines.clear();
  layout.char_bytes.clear();

  for (std::size_t i = 0; i < text.size();) {
    const base::Utf8Sequence d = base::decode_utf8_sequence(text.substr(i));
    layout.chars.push_back(d.code_point);
    layout.char_bytes.push_back(i);
    i += d.valid ? d.length : 1;  // every invalid byte is a character of its own
  }
  // The extra entry makes char_bytes[n] the text's size, so a position at the very end maps to a
  // byte offset.
  layout.char_bytes.push_back(text.size());
  const std::size_t n = layout.chars.size();

  // Advance of each character and kerning with the character before it, in pixels.
  std::vector<double> advance(n, 0.0);
  std::vector<double> kern_before(n, 0.0);
  layout.glyphs.assign(n, 0);
  layout.pen_x.assign(n, 0.0);
  const bool has_glyphs = font && font->glyph_for;
  for (std::size_t i = 0; i < n; ++i) {
    const GlyphId g = has_glyphs ? font->glyph_for(layout.chars[i]) : 0;
    layout.glyphs[i] = g;
    if (font && font->advance) advance[i] = finite_or_zero(font->advance(g) * layout.scale);
    // Kerning is stored for every pair, across line ends too; a line's first character drops it
    // when placed.
    if (i > 0 && font && font->kerning) {
      kern_before[i] = finite_or_zero(font->kerning(layout.glyphs[i - 1], g) * layout.scale);
    }
  }

  // Places a line's characters: kerning first, then advance. With advances 5 and 5 and kerning -1
  // before the second, pen_x is 0 and 4, boundary_x 0, 5, 9 and width 9.
  auto end_line = [&](std::size_t begin, std::size_t end, LineEnd how) {
    TextLine line;
    line.char_begin = begin;
    line.char_end = end;
    line.byte_begin = layout.char_bytes[begin];
    line.byte_end = layout.char_bytes[end];
    line.end = how;
    line.boundary_x.reserve(end - begin + 1);
    double x = 0;
    for (std::size_t j = begin; j < end; ++j) {
      const double kern = j > begin ? kern_before[j] : 0.0;
      layout.pen_x[j] = x + kern;
      x += kern + advance[j];
      line.boundary_x.push_back(x);
    }
    line.width = x;
    layout.lines.push_back(std::move(line));
  };

  // The width is tested before a character joins, so a character always joins an empty line:
  // a negative wrap width then ends every line early, and the walk still moves forward.
  std::size_t start = 0;
  std::size_t i = 0;
  double width = 0;
  constexpr std::size_t no_space = static_cast<std::size_t>(-1);
  std::size_t last_space = no_space;
  auto start_line = [&](std::size_t at) {
    start = at;
    i = at;
    width = 0;
    last_space = no_space;
  };
  while (i < n) {
    const char32_t c = layout.chars[i];
    if (c == U'\n') {
      end_line(start, i, LineEnd::Break);
      start_line(i + 1);
      continue;
    }
    // A CR LF pair is one break and both characters are skipped; a lone CR is an ordinary
    // character.
    if (c == U'\r' && i + 1 < n && layout.chars[i + 1] == U'\n') {
      end_line(start, i, LineEnd::Break);
      start_line(i + 2);
      continue;
    }
    // The test sees only characters already on the line, so the one that crosses the width still
    // joins it: wrap 10 and advances of 6 make "abc" into "ab" (width 12) and "c".
    if (i > start && width > wrap_width) {
      if (last_space != no_space) {
        // The characters after that whitespace start the next line and are walked again
        // there, so its width and kerning are its own.
        const std::size_t space = last_space;
        end_line(start, space, LineEnd::Wrap);
        start_line(space + 1);
      } else {
        // No whitespace on the line, so the word is split before the character that did not fit.
        end_line(start, i, LineEnd::Wrap);
        start_line(i);
      }
      continue;
    }
    width += advance[i] + (i > start ? kern_before[i] : 0.0);
    // Whitespace here, lone CR and tab included, becomes the latest wrap point.
    if (is_white_space(c)) last_space = i;
    ++i;
  }
  end_line(start, n, LineEnd::TextEnd);
  return layout;
}

TextPosition clamp_position(const TextLayout& layout, TextPosition p) {
  if (layout.lines.empty()) return {};
  if (p.line >= layout.lines.size()) {
    const std::size_t last = layout.lines.size() - 1;
    return {last, layout.lines[last].char_count()};
  }
  p.index = std::min(p.index, layout.lines[p.line].char_count());
  return p;
}

std::size_t char_index_of(const TextLayout& layout, TextPosition p) {
  if (layout.lines.empty()) return 0;
  p = clamp_position(layout, p);
  // Lines hold whole-text character ranges, so the index is the line's first character plus the
  // position's index.
  return layout.lines[p.line].char_begin + p.index;
}

std::size_t byte_offset_of(const TextLayout& layout, TextPosition p) {
  const std::size_t c = char_index_of(layout, p);
  return c < layout.char_bytes.size() ? layout.char_bytes[c] : layout.char_bytes.back();
}

TextPosition position_of_char(const TextLayout& layout, std::size_t char_index) {
  if (layout.lines.empty()) return {};
  auto after =
      std::upper_bound(layout.lines.begin(), layout.lines.end(), char_index,
                       [](std::size_t c, const TextLine& line) { return c < line.char_begin; });
  const std::size_t line = after == layout.lines.begin()
                               ? 0
                               : static_cast<std::size_t>(after - layout.lines.begin()) - 1;
  const TextLine& l = layout.lines[line];
  const std::size_t index = char_index >= l.char_begin ? char_index - l.char_begin : 0;
  return {line, std::min(index, l.char_count())};
}

double boundary_x_of(const TextLayout& layout, TextPosition p) {
  if (layout.lines.empty()) return 0;
  p = clamp_position(layout, p);
  const TextLine& line = layout.lines[p.line];
  return p.index < line.boundary_x.size() ? line.boundary_x[p.index] : line.width;
}

std::optional<TextPosition> position_back(const TextLayout& layout, TextPosition p) {
  p = clamp_position(layout, p);
  // At a line's start it steps to the end of the line before; across a line feed that steps over
  // the feed.
  if (p.index > 0) return TextPosition{p.line, p.index - 1};
  if (p.line > 0) return TextPosition{p.line - 1, layout.lines[p.line - 1].char_count()};
  return std::nullopt;
}

std::optional<TextPosition> position_forward(const TextLayout& layout, TextPosition p) {
  p = clamp_position(layout, p);
  if (p.index < layout.lines[p.line].char_count()) return TextPosition{p.line, p.index + 1};
  if (p.line + 1 < layout.lines.size()) return TextPosition{p.line + 1, 0};
  return std::nullopt;
}

std::optional<TextPosition> previous_word_start(const TextLayout& layout, TextPosition p) {
  p = clamp_position(layout, p);
  if (p.index == 0) return position_back(layout, p);
  const std::size_t begin = layout.lines[p.line].char_begin;
  // Skips whitespace backwards, then the word before it: from "ab  cd" index 4, j goes to 2 and
  // then 0.
  std::size_t j = p.index;
  while (j > 0 && is_white_space(layout.chars[begin + j - 1])) --j;
  while (j > 0 && !is_white_space(layout.chars[begin + j - 1])) --j;
  return TextPosition{p.line, j};
}

std::optional<TextPosition> next_word_end(const TextLayout& layout, TextPosition p) {
  p = clamp_position(layout, p);
  const TextLine& line = layout.lines[p.line];
  const std::size_t count = line.char_count();
  if (p.index >= count) return position_forward(layout, p);
  // Whitespace forward, then the word, so from index 2 of "ab  cd" it stops at 6.
  std::size_t j = p.index;
  while (j < count && is_white_space(layout.chars[line.char_begin + j])) ++j;
  while (j < count && !is_white_space(layout.chars[line.char_begin + j])) ++j;
  return TextPosition{p.line, j};
}

TextPosition nearest_on_line(const TextLayout& layout, std::size_t line, double x) {
  if (layout.lines.empty()) return {};
  line = std::min(line, layout.lines.size() - 1);
  const std::vector<double>& bx = layout.lines[line].boundary_x;
  std::size_t best = 0;
  double best_distance = bx.empty() ? 0 : std::abs(x - bx[0]);
  for (std::size_t i = 1; i < bx.size(); ++i) {
    const double d = std::abs(x - bx[i]);
    if (d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return {line, best};
}

TextPosition nearest_position(const TextLayout& layout, const TextAreaFrame& frame, Point p) {
  if (layout.lines.empty()) return {};
  // Line k's box reaches from k * step below the area's top down by the font size; the gap
  // between two boxes is split in the middle.
  const double step = frame.font_size + text_line_spacing;
  const double below_top = frame.area.top() - p.y;
  double line = 0;
  if (step > 0 && std::isfinite(step)) {
    line = std::floor((below_top + text_line_spacing / 2) / step);
  }
  return nearest_on_line(layout, clamp_to_index(line, layout.lines.size() - 1),
                         p.x - frame.area.left());
}

Rect line_box(const TextLayout& layout, const TextAreaFrame& frame, std::size_t line) {
  const double top =
      frame.area.top() - static_cast<double>(line) * (frame.font_size + text_line_spacing);
  const double width = line < layout.lines.size() ? layout.lines[line].width : 0.0;
  // A negative width (from negative advances or kerning) puts the box left of the area's edge,
  // with its size kept positive.
  const double left = frame.area.left() + std::min(width, 0.0);
  const double w = std::abs(width);
  return {left + w / 2, top - frame.font_size / 2, w, frame.font_size};
}

}  // namespace gui
