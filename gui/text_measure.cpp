/*
 * Turns UTF-8 into code points, picks a usable font and places one line of glyphs for drawing.
 * choose_font takes the caller's own font id, else the theme's, else 0. It refuses an id beyond
 * the map, a font without glyph_for and a scale that is not finite and positive. The SizedFont it
 * returns points into fonts.fonts. shape_line then gives each character a glyph, a pen x that
 * includes kerning with the glyph before, and an advance, keeping pen and width finite. glyph_run
 * places those glyphs at an origin as one GlyphRun under the chosen id and scale.
 */
#include "gui/text_measure.h"

#include <algorithm>
#include <cmath>

#include "base/utf8.h"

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

}  // namespace

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const base::Utf8Sequence s = base::decode_utf8_sequence(text);
    out.push_back(s.code_point);
    text.remove_prefix(s.valid ? s.length : 1);  // one U+FFFD per invalid byte
  }
  return out;
}

std::optional<SizedFont> choose_font(const FontMap& fonts, const Theme& theme,
                                     std::optional<FontId> own, double font_size) {
  FontId id = own.value_or(theme.font.value_or(0));
  if (id >= fonts.fonts.size()) return std::nullopt;
  const Font& font = fonts.fonts[id];
  // shape_line calls glyph_for without checking it, so a font lacking it is refused here.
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
      // With a finite ink box the width is set, not added, to the glyph's ink right edge rounded
      // up: pen 20 and x_max 3.2 at scale 1 give 24.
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
