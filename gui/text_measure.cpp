#include "gui/text_measure.h"

#include <algorithm>
#include <cmath>

namespace gui {
namespace {

double finite_or_zero(double value) {
  return std::isfinite(value) ? value : 0.0;
}

// Absurd metrics of a broken font must not run the pen off to infinity.
double add_finite(double total, double step) {
  double sum = total + step;
  return std::isfinite(sum) ? sum : total;
}

bool is_continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80                   ? 1
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                         : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4
                                                       : 0;
    char32_t c = length == 1   ? lead
                 : length == 2 ? lead & 0x1F
                 : length == 3 ? lead & 0x0F
                               : lead & 0x07;
    bool valid = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      auto byte = static_cast<unsigned char>(text[i + k]);
      valid = is_continuation(byte);
      c = (c << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (valid && length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
    if (valid && length == 4 && (c < 0x10000 || c > 0x10FFFF)) valid = false;
    if (valid) {
      out.push_back(c);
      i += length;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
    }
  }
  return out;
}

std::optional<SizedFont> choose_font(const FontMap& fonts, const Theme& theme,
                                     std::optional<FontId> own, double font_size) {
  FontId id = own.value_or(theme.font.value_or(0));
  if (id >= fonts.fonts.size()) return std::nullopt;
  const Font& font = fonts.fonts[id];
  if (!font.glyph_for) return std::nullopt;
  double scale = scale_for(font, font_size);
  if (!std::isfinite(scale) || scale <= 0) return std::nullopt;
  return SizedFont{&font, id, scale};
}

ShapedLine shape_line(const SizedFont& sized, std::u32string_view characters) {
  const Font& font = *sized.font;
  ShapedLine line;
  line.glyphs.reserve(characters.size());
  double pen = 0;
  for (char32_t c : characters) {
    GlyphId glyph = font.glyph_for(c);
    if (!line.glyphs.empty() && font.kerning) {
      pen = add_finite(pen, font.kerning(line.glyphs.back().glyph, glyph) * sized.scale);
    }
    ShapedGlyph shaped{glyph, pen, 0, std::nullopt};
    if (font.advance) shaped.advance = finite_or_zero(font.advance(glyph) * sized.scale);
    if (font.ink_box) {
      std::optional<InkBox> ink = font.ink_box(glyph);
      if (ink && std::isfinite(ink->x_min) && std::isfinite(ink->x_max) &&
          std::isfinite(ink->y_min) && std::isfinite(ink->y_max)) {
        shaped.ink = ink;
      }
    }
    if (shaped.ink) {
      line.width = finite_or_zero(std::ceil(pen + shaped.ink->x_max * sized.scale));
    } else {
      line.width = add_finite(line.width, shaped.advance);
    }
    pen = add_finite(pen, shaped.advance);
    line.glyphs.push_back(shaped);
  }
  return line;
}

GlyphRun glyph_run(const SizedFont& font, const ShapedLine& line, Point origin, Color color) {
  GlyphRun run{font.id, font.scale, color, {}};
  run.glyphs.reserve(line.glyphs.size());
  for (const ShapedGlyph& glyph : line.glyphs) {
    run.glyphs.push_back(PlacedGlyph{glyph.glyph, Point{origin.x + glyph.pen_x, origin.y}});
  }
  return run;
}

}  // namespace gui
