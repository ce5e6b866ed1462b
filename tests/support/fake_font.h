#pragma once
// The fake font of the GUI and text-area tests. The glyph id is the code point and, at font
// size `unit_size`, one font unit is one pixel: every glyph advances 8 and has ink from 0.5
// to 7 across and from -2 to 14 up, except the space (no ink) and W (ink to 7.5); the pair
// A V kerns by -2. With the default, the calculator's heading (size 20) has glyphs of 8 px
// and its input box (size 15) of 6 px; fake_font(15) gives the box glyphs of 8 px.
#include <optional>

#include "gui/font.h"

namespace test_support {

inline gui::Font fake_font(double unit_size = 20) {
  gui::Font font;
  font.ascent = unit_size * 4.0 / 3.0;  // ascent to descent: unit_size * 4 / 3 pixels
  font.descent = 0;
  font.glyph_for = [](char32_t c) { return static_cast<gui::GlyphId>(c); };
  font.advance = [](gui::GlyphId) { return 8.0; };
  font.kerning = [](gui::GlyphId left, gui::GlyphId right) {
    return left == 'A' && right == 'V' ? -2.0 : 0.0;
  };
  font.ink_box = [](gui::GlyphId g) -> std::optional<gui::InkBox> {
    if (g == ' ') return std::nullopt;
    return gui::InkBox{0.5, -2, g == 'W' ? 7.5 : 7.0, 14};
  };
  font.rasterise = [](gui::GlyphId, double, double, double) { return gui::GlyphBitmap{}; };
  return font;
}

}  // namespace test_support
