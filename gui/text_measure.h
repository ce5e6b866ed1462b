#pragma once
// Text measuring: one glyph per character (no ligatures), advances and pair kerning at the
// scale of a font size, and the width of a line by its glyphs' ink.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/draw_list.h"
#include "gui/font.h"
#include "gui/theme.h"

namespace gui {

// The text's characters; each byte that does not begin a valid UTF-8 sequence gives one
// U+FFFD.
std::u32string decode_utf8(std::string_view text);

// A font ready for one font size. Made only for a font that can lay text out: it maps
// characters to glyphs and its height gives a finite, positive scale.
struct SizedFont {
  const Font* font = nullptr;
  FontId id = 0;
  double scale = 0;  // pixels per font unit
};

// The font of a text: its own if set, else the theme's, else the first of the map. None
// when that font is missing or broken: the text then has no glyphs and no width.
std::optional<SizedFont> choose_font(const FontMap& fonts, const Theme& theme,
                                     std::optional<FontId> own, double font_size);

// Pixels, relative to the line's pen origin at x = 0 on the baseline.
struct ShapedGlyph {
  GlyphId glyph = 0;
  double pen_x = 0;
  double advance = 0;
  std::optional<InkBox> ink;  // none for a glyph without ink, such as a space
};

struct ShapedLine {
  std::vector<ShapedGlyph> glyphs;
  // A glyph with ink sets it to the right edge of its ink box, taken outwards to whole
  // pixels; a glyph without ink adds its advance.
  double width = 0;
};

// Lays one line out from x = 0: each pen position is the one before plus its advance, plus
// the kerning between the two glyphs. Broken metrics (not finite) count as 0 or no ink.
ShapedLine shape_line(const SizedFont& font, std::u32string_view characters);

// One line's glyph run with its pen origin at `origin` (left end of the baseline).
GlyphRun glyph_run(const SizedFont& font, const ShapedLine& line, Point origin, Color color);

}  // namespace gui
