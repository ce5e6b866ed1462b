#pragma once
// What the GUI needs of a font: metrics for layout, glyph bitmaps for the renderer.
// A record of functions, so unit tests can hand in a fake font.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace gui {

using GlyphId = std::uint32_t;
using FontId = std::size_t;

// Ink box of a glyph in font units, y up, relative to the pen origin on the baseline.
struct InkBox {
  double x_min = 0;
  double y_min = 0;
  double x_max = 0;
  double y_max = 0;
};

// Coverage bitmap of one glyph; left/top in whole pixels relative to the pen origin,
// y down (top is negative above the baseline). Row-major, width * height bytes.
struct GlyphBitmap {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
};

struct Font {
  double units_per_em = 1000;
  double ascent = 0;                           // horizontal header ascender, font units
  double descent = 0;                          // horizontal header descender, font units (negative)
  std::function<GlyphId(char32_t)> glyph_for;  // 0 when the cmap has none
  std::function<double(GlyphId)> advance;      // font units
  std::function<double(GlyphId left, GlyphId right)> kerning;  // font units, added between them
  std::function<std::optional<InkBox>(GlyphId)> ink_box;       // none for glyphs without ink
  // Pixels per font unit `scale`; the pen origin sits at (offset_x, offset_y) within a pixel.
  std::function<GlyphBitmap(GlyphId, double scale, double offset_x, double offset_y)> rasterise;
};

// Pixels per font unit at a font size: ascent to descent measures size * 4 / 3 pixels.
inline double scale_for(const Font& font, double font_size) {
  return font_size * 4.0 / 3.0 / (font.ascent - font.descent);
}

// The GUI's font map; the first font is the default for every widget.
struct FontMap {
  std::vector<Font> fonts;
  FontId insert(Font font) {
    fonts.push_back(std::move(font));
    return fonts.size() - 1;
  }
  const Font* first() const { return fonts.empty() ? nullptr : &fonts.front(); }
};

}  // namespace gui
