// The font loader with any bytes: an error text or a font whose metrics are usable, and whose
// glyph functions give finite numbers and well-formed bitmaps, also once the Font that loaded
// them is gone (the copies share the loaded state).
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "gui/font.h"
#include "gui/font_freetype.h"

namespace {

void check_bitmap(const gui::GlyphBitmap& b) {
  FUZZ_CHECK(b.width >= 0 && b.height >= 0 && b.width <= 4096 && b.height <= 4096);
  FUZZ_CHECK(b.coverage.size() == static_cast<std::size_t>(b.width) * b.height);
}

void check_font(const gui::Font& font) {
  FUZZ_CHECK(font.units_per_em > 0);
  FUZZ_CHECK(font.ascent - font.descent > 0);
  FUZZ_CHECK(font.glyph_for && font.advance && font.kerning && font.ink_box && font.rasterise);
  const double scale = gui::scale_for(font, 15);
  FUZZ_CHECK(std::isfinite(scale) && scale > 0);

  // What the calculator shows, a few other characters, and values no character has.
  static constexpr char32_t characters[] = {U'0',     U'5', U'.',     U'-',      U'e',   U'A',
                                            U'V',     U' ', 0xE9,     0x20AC,    0xFFFD, 0x1F600,
                                            0x10FFFF, 0,    0x110000, 0xFFFFFFFF};
  std::vector<gui::GlyphId> glyphs;
  for (char32_t c : characters) glyphs.push_back(font.glyph_for(c));
  // Glyph ids that the font may not have.
  glyphs.insert(glyphs.end(), {0, 1, 2, 0xFFFF, 0xFFFFFFFF});

  gui::GlyphId previous = 0;
  for (gui::GlyphId g : glyphs) {
    FUZZ_CHECK(std::isfinite(font.advance(g)));
    FUZZ_CHECK(std::isfinite(font.kerning(previous, g)));
    if (const std::optional<gui::InkBox> box = font.ink_box(g)) {
      FUZZ_CHECK(std::isfinite(box->x_min) && std::isfinite(box->x_max));
      FUZZ_CHECK(std::isfinite(box->y_min) && std::isfinite(box->y_max));
      FUZZ_CHECK(box->x_min <= box->x_max && box->y_min <= box->y_max);
    }
    check_bitmap(font.rasterise(g, scale, 0.25, 0.5));
    previous = g;
  }

  // Scales and offsets out of range give empty bitmaps.
  const gui::GlyphId g = font.glyph_for(U'A');
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  for (double bad : {0.0, -1.0, nan, inf, 1e9}) {
    FUZZ_CHECK(font.rasterise(g, bad, 0, 0).coverage.empty());
  }
  FUZZ_CHECK(font.rasterise(g, scale, nan, 0).coverage.empty());
  FUZZ_CHECK(font.rasterise(g, scale, 0, inf).coverage.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::variant<gui::Font, std::string> loaded =
      gui::load_font(std::vector<std::uint8_t>(data, data + size));
  if (const auto* error = std::get_if<std::string>(&loaded)) {
    FUZZ_CHECK(!error->empty());
    return 0;
  }
  gui::Font copy;
  {
    const gui::Font font = std::get<gui::Font>(std::move(loaded));
    check_font(font);
    copy = font;
  }
  check_font(copy);  // the loaded state outlives the Font it came with
  return 0;
}
