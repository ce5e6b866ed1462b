#pragma once
// A fake font for the text area's tests: at size 15 every glyph is 8 px wide, "AV" kerns by
// -1 px, whitespace has no ink. The glyph id is the code point.
#include "gui/font.h"
#include "gui/text_edit.h"

namespace text_edit_test {

inline gui::Font fake_font() {
  gui::Font font;
  font.units_per_em = 1000;
  font.ascent = 800;  // ascent to descent 1000 units = 20 px at size 15: 0.02 px per unit
  font.descent = -200;
  font.glyph_for = [](char32_t c) { return static_cast<gui::GlyphId>(c); };
  font.advance = [](gui::GlyphId) { return 400.0; };
  font.kerning = [](gui::GlyphId left, gui::GlyphId right) {
    return left == 'A' && right == 'V' ? -50.0 : 0.0;
  };
  font.ink_box = [](gui::GlyphId g) -> std::optional<gui::InkBox> {
    if (gui::is_white_space(static_cast<char32_t>(g))) return std::nullopt;
    return gui::InkBox{0, 0, 400, 700};
  };
  font.rasterise = [](gui::GlyphId, double, double, double) { return gui::GlyphBitmap{}; };
  return font;
}

// The text area at the window's start size: x 37..148, y 42..58 of a 340 x 100 client area.
inline constexpr gui::Rect start_area{-77.5, 0, 111, 16};

}  // namespace text_edit_test
