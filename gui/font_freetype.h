#pragma once
// A font file's bytes as a gui::Font, through FreeType (outlines, metrics, bitmaps) and
// HarfBuzz (pair kerning from GPOS: fonts such as Noto Sans have no 'kern' table).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "gui/font.h"

namespace gui {

// Takes the bytes of a file that must hold exactly one scalable TrueType/OpenType font with
// a Unicode character map. The bytes live as long as any copy of the Font.
// Damaged or hostile bytes give an error, never a crash.
//
// rasterise(glyph, scale, offset_x, offset_y): unhinted coverage at `scale` pixels per
// font unit, for a pen origin at (offset_x, offset_y) within the pixel grid, x to the
// right and y downward; bitmap left/top are whole pixels from that grid's origin.
// Scales that are not finite and positive, or above 10,000 pixels per em, give an empty
// bitmap, as do glyphs larger than 4096 x 4096 pixels.
std::variant<Font, std::string> load_font(std::vector<std::uint8_t> bytes);

}  // namespace gui
