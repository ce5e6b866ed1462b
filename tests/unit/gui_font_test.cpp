// The FreeType/HarfBuzz font: the real font's metrics and GPOS kerning, its bitmaps, and
// files that are no single font (empty, cut short, a collection, damaged bytes).
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "gui/font_freetype.h"

namespace {

std::vector<std::uint8_t> font_bytes() {
  std::ifstream file(QUORVEL_FONT_PATH, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const gui::Font& real_font() {
  static const gui::Font font = [] {
    auto loaded = gui::load_font(font_bytes());
    if (auto* error = std::get_if<std::string>(&loaded)) {
      ADD_FAILURE() << *error;
      return gui::Font{};
    }
    return std::get<gui::Font>(std::move(loaded));
  }();
  return font;
}

std::string error_of(std::vector<std::uint8_t> bytes) {
  auto loaded = gui::load_font(std::move(bytes));
  if (auto* error = std::get_if<std::string>(&loaded)) return *error;
  return "";
}

TEST(Font, RealFontMetrics) {
  const gui::Font& font = real_font();
  ASSERT_TRUE(font.glyph_for);
  EXPECT_EQ(font.units_per_em, 1000);
  EXPECT_EQ(font.ascent, 1069);
  EXPECT_EQ(font.descent, -293);
  EXPECT_NE(font.glyph_for(U'A'), 0u);
  EXPECT_NE(font.glyph_for(U'\u00E9'), 0u);
  EXPECT_EQ(font.glyph_for(U'\U0010FFFF'), 0u);
  EXPECT_EQ(font.glyph_for(char32_t{0x110000}), 0u);
  EXPECT_GT(font.advance(font.glyph_for(U'A')), 500);
  EXPECT_EQ(font.advance(0xFFFFFF), 0);  // no such glyph
  EXPECT_FALSE(font.ink_box(font.glyph_for(U' ')));
  const std::optional<gui::InkBox> a = font.ink_box(font.glyph_for(U'A'));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->y_min, 0);
  EXPECT_GT(a->y_max, 700);
}

TEST(Font, AvKerningComesFromGposNotTheKernTable) {
  const gui::Font& font = real_font();
  const gui::GlyphId a = font.glyph_for(U'A');
  const gui::GlyphId v = font.glyph_for(U'V');
  const double scale = 20 / font.units_per_em;  // 20 px per em
  const double apart = (font.advance(a) + font.advance(v)) * scale;
  const double together = apart + font.kerning(a, v) * scale;
  EXPECT_NEAR(apart, 24.78, 0.01);
  EXPECT_NEAR(together, 23.98, 0.01);
  EXPECT_EQ(font.kerning(a, v), font.kerning(a, v));  // the cache gives the same
  EXPECT_EQ(font.kerning(font.glyph_for(U'1'), font.glyph_for(U'2')), 0);
  EXPECT_EQ(font.kerning(a, 0xFFFFFF), 0);

  // FreeType's own kerning reads only the 'kern' table, which this font lacks.
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  const std::vector<std::uint8_t> bytes = font_bytes();
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face),
            0);
  FT_Vector kerning{};
  FT_Get_Kerning(face, a, v, FT_KERNING_UNSCALED, &kerning);
  EXPECT_EQ(kerning.x, 0);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

// Kerning shapes each glyph from the lowest character that maps to it, found in the
// character map only as far as needed: whichever glyph is asked about first, and however
// far that sends the search, every pair keeps its GPOS value (font units).
TEST(Font, KerningIsTheSameInWhateverOrderGlyphsAreAsked) {
  struct Pair {
    char32_t left;
    char32_t right;
    double kerning;
  };
  const Pair pairs[] = {
      {U'A', U'V', -40},           {U'A', U'\u2019', -70},      {U'T', U'o', -70},
      {U'Y', U'o', -50},           {U'L', U'T', -20},           {U'F', U'.', -60},
      {U'\u201C', U'A', -70},      {U'\u201C', U'V', 20},       {U'1', U'2', 0},
      {U'\u0413', U'\u0410', -70}, {U'\u0413', U'\u0430', -80}, {U'\u0413', U'\u0422', 20},
      {U'\u03A4', U'\u0391', -80}, {U'\u03A4', U'\u03B1', -70}, {U'\u0391', U'\u03A5', -60},
  };
  // One fresh font per order, so each starts its search from nothing.
  const auto check = [&](const char* order, const std::vector<Pair>& asked,
                         std::optional<gui::GlyphId> first) {
    auto loaded = gui::load_font(font_bytes());
    ASSERT_TRUE(std::holds_alternative<gui::Font>(loaded)) << order;
    const gui::Font& font = std::get<gui::Font>(loaded);
    if (first) {
      EXPECT_EQ(font.kerning(*first, font.glyph_for(U'A')), 0) << order;
    }
    for (const Pair& pair : asked) {
      EXPECT_EQ(font.kerning(font.glyph_for(pair.left), font.glyph_for(pair.right)), pair.kerning)
          << order << ": U+" << std::hex << static_cast<std::uint32_t>(pair.left) << " U+"
          << static_cast<std::uint32_t>(pair.right);
    }
  };
  const std::vector<Pair> forward(std::begin(pairs), std::end(pairs));
  const std::vector<Pair> backward(forward.rbegin(), forward.rend());
  check("Latin first", forward, std::nullopt);
  check("Greek first", backward, std::nullopt);
  // No character maps to a glyph the font does not have: the search for it runs through
  // the whole map before any pair is asked.
  check("unmapped glyph first", forward, gui::GlyphId{0xFFFFFF});
}

TEST(Font, RasterisedGlyphSitsOnTheBaselineAtItsOffset) {
  const gui::Font& font = real_font();
  const gui::GlyphId a = font.glyph_for(U'A');
  const double scale = gui::scale_for(font, 20);
  const gui::GlyphBitmap plain = font.rasterise(a, scale, 0, 0);
  ASSERT_GT(plain.width, 8);
  ASSERT_GT(plain.height, 10);
  EXPECT_EQ(plain.coverage.size(), static_cast<std::size_t>(plain.width * plain.height));
  // 'A' stands on the baseline: its bottom row is the pixel row just above it.
  EXPECT_EQ(plain.top + plain.height, 0);
  EXPECT_LE(plain.left, 1);
  const std::optional<gui::InkBox> ink = font.ink_box(a);
  ASSERT_TRUE(ink);
  EXPECT_NEAR(plain.height, std::ceil(ink->y_max * scale), 1);
  int full = 0;
  for (std::uint8_t c : plain.coverage) full += c == 255;
  EXPECT_GT(full, 5);

  // Half a pixel right: different coverage, a bitmap no further left.
  const gui::GlyphBitmap shifted = font.rasterise(a, scale, 0.5, 0);
  EXPECT_NE(shifted.coverage, plain.coverage);
  EXPECT_GE(shifted.left, plain.left);
  // Half a pixel down: the glyph reaches into the row below the baseline's pixel row.
  const gui::GlyphBitmap lowered = font.rasterise(a, scale, 0, 0.5);
  EXPECT_EQ(lowered.top + lowered.height, 1);
}

TEST(Font, ScalesOutsideTheSaneRangeGiveEmptyBitmaps) {
  const gui::Font& font = real_font();
  const gui::GlyphId a = font.glyph_for(U'A');
  for (double scale : {0.0, -1.0, double{NAN}, double{INFINITY}, 11.0}) {
    const gui::GlyphBitmap bitmap = font.rasterise(a, scale, 0, 0);
    EXPECT_EQ(bitmap.width, 0) << scale;
    EXPECT_TRUE(bitmap.coverage.empty()) << scale;
  }
  EXPECT_TRUE(font.rasterise(a, 0.02, NAN, 0).coverage.empty());
  EXPECT_TRUE(font.rasterise(0xFFFFFF, 0.02, 0, 0).coverage.empty());
  EXPECT_TRUE(font.rasterise(font.glyph_for(U' '), 0.02, 0, 0).coverage.empty());
}

TEST(Font, FontOutlivesTheLoaderAndItsCopiesShareIt) {
  std::optional<gui::Font> copy;
  {
    auto loaded = gui::load_font(font_bytes());
    ASSERT_TRUE(std::holds_alternative<gui::Font>(loaded));
    copy = std::get<gui::Font>(loaded);
  }
  const gui::GlyphId v = copy->glyph_for(U'V');
  EXPECT_NE(v, 0u);
  EXPECT_FALSE(copy->rasterise(v, 0.05, 0.25, 0.75).coverage.empty());
}

TEST(Font, FilesThatAreNoSingleFontAreRefused) {
  const std::vector<std::uint8_t> bytes = font_bytes();
  ASSERT_GT(bytes.size(), 10000u);
  EXPECT_NE(error_of({}), "");
  EXPECT_NE(error_of(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 1000)), "");
  EXPECT_NE(error_of(std::vector<std::uint8_t>(4096, 0)), "");
  const std::string text = "this is a text file, not a font\n";
  EXPECT_NE(error_of(std::vector<std::uint8_t>(text.begin(), text.end())), "");
}

std::uint32_t u32_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}
void put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = (value >> (24 - 8 * k)) & 0xFF;
}

// A TrueType collection of `count` fonts, each the one font given.
std::vector<std::uint8_t> collection_of(const std::vector<std::uint8_t>& font,
                                        std::uint32_t count) {
  const std::uint32_t header = 12 + 4 * count;
  std::vector<std::uint8_t> collection = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 0};
  put_u32(collection, 8, count);
  collection.resize(header);
  for (std::uint32_t i = 0; i < count; ++i) put_u32(collection, 12 + 4 * i, header);
  collection.insert(collection.end(), font.begin(), font.end());
  // Table offsets count from the start of the file, which moved by the header.
  const int tables = (font[4] << 8) | font[5];
  for (int t = 0; t < tables; ++t) {
    const std::size_t at = header + 12 + static_cast<std::size_t>(t) * 16 + 8;
    put_u32(collection, at, u32_at(collection, at) + header);
  }
  return collection;
}

// The same font twice in a TrueType collection: FreeType opens it, the loader must not.
TEST(Font, CollectionOfTwoFontsIsRefused) {
  const std::string error = error_of(collection_of(font_bytes(), 2));
  EXPECT_NE(error.find("2 fonts"), std::string::npos) << error;
}

// A collection of one font is that font; its table directory is checked as well.
TEST(Font, CollectionOfOneFontLoadsWhenWhole) {
  const std::vector<std::uint8_t> collection = collection_of(font_bytes(), 1);
  EXPECT_EQ(error_of(collection), "");
  const std::string cut = error_of({collection.begin(), collection.end() - 1});
  EXPECT_NE(cut.find("the font's table 'DSIG' (bytes 512680 to 512688) lies outside the file of "
                     "512687 bytes"),
            std::string::npos)
      << cut;
  std::vector<std::uint8_t> astray = collection;
  put_u32(astray, 12, static_cast<std::uint32_t>(astray.size()));  // the font's directory
  const std::string error = error_of(astray);
  EXPECT_NE(error.find("the font's table directory lies outside the file"), std::string::npos)
      << error;
}

// Every table within the file and one glyph damaged: the loader names the character.
TEST(Font, FontWithADamagedGlyphOfPrintableAsciiIsRefused) {
  const std::vector<std::uint8_t> font = font_bytes();
  const auto table = [&](const char* tag) -> std::size_t {
    const int tables = (font[4] << 8) | font[5];
    for (int t = 0; t < tables; ++t) {
      const std::size_t record = 12 + static_cast<std::size_t>(t) * 16;
      if (std::equal(tag, tag + 4, font.begin() + static_cast<long>(record))) {
        return u32_at(font, record + 8);
      }
    }
    ADD_FAILURE() << "no table " << tag;
    return 0;
  };
  // The glyph's data in 'glyf', through the long or short offsets of 'loca'.
  const gui::GlyphId glyph = real_font().glyph_for(U'A');
  const bool long_offsets = font[table("head") + 51] != 0;
  const std::size_t loca = table("loca");
  const std::size_t glyph_data =
      table("glyf") + (long_offsets
                           ? u32_at(font, loca + 4 * glyph)
                           : 2 * ((font[loca + 2 * glyph] << 8) | font[loca + 2 * glyph + 1]));
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* error;
  };
  const Case cases[] = {
      // Its first contour ends at a point beyond the last.
      {"contour end past the points", [&](auto& b) { b[glyph_data + 10] = 0xFF; },
       "the font's glyph for 'A' (U+0041) cannot be loaded: "},
      // No contours: an empty glyph, which draws nothing.
      {"no contours", [&](auto& b) { b[glyph_data] = b[glyph_data + 1] = 0; },
       "the font's glyph for 'A' (U+0041) draws nothing"},
  };
  ASSERT_NE(glyph, 0u);
  ASSERT_EQ((font[glyph_data] << 8) | font[glyph_data + 1], 2) << "'A' has two contours";
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = font;
    c.damage(bytes);
    const std::string error = error_of(bytes);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

// What the panel's text needs of a loaded font: every printable ASCII character (the
// heading, the labels, numbers, whatever is typed) has a glyph that renders with ink at
// the theme's sizes. Empty when it does; otherwise the first character that fails.
std::string panel_text_fault(const gui::Font& font) {
  for (char32_t c = 0x20; c <= 0x7E; ++c) {
    const std::string name = "'" + std::string(1, static_cast<char>(c)) + "'";
    const gui::GlyphId glyph = font.glyph_for(c);
    if (glyph == 0) return "no glyph for " + name;
    if (c == U' ') continue;
    for (double size : {12.0, 18.0, 26.0}) {
      const gui::GlyphBitmap bitmap = font.rasterise(glyph, gui::scale_for(font, size), 0.25, 0.5);
      bool ink = false;
      for (std::uint8_t coverage : bitmap.coverage) ink = ink || coverage != 0;
      if (!ink) return "no ink for " + name + " at size " + std::to_string(size);
    }
  }
  return "";
}

TEST(Font, RealFontServesThePanelsText) {
  EXPECT_EQ(panel_text_fault(real_font()), "");
}

// FreeType opens a face lazily: a cut file opens, and its glyphs fail only when drawn.
// Cut at every sixteenth, the font is refused for the first table that lies outside the
// file (the table directory sits at the front, every cut keeps it).
TEST(Font, FontCutAtEverySixteenthIsRefusedForATableOutsideTheFile) {
  const std::vector<std::uint8_t> whole = font_bytes();
  for (int sixteenths = 1; sixteenths <= 16; ++sixteenths) {
    const std::size_t size = whole.size() * sixteenths / 16;
    auto loaded = gui::load_font({whole.begin(), whole.begin() + static_cast<long>(size)});
    if (sixteenths == 16) {
      ASSERT_TRUE(std::holds_alternative<gui::Font>(loaded)) << std::get<std::string>(loaded);
      EXPECT_EQ(panel_text_fault(std::get<gui::Font>(loaded)), "");
      continue;
    }
    const std::string* error = std::get_if<std::string>(&loaded);
    ASSERT_NE(error, nullptr) << sixteenths << "/16 (" << size << " bytes) loads; "
                              << panel_text_fault(std::get<gui::Font>(loaded));
    EXPECT_TRUE(std::regex_search(*error, std::regex("the font's table '[A-Za-z/ 2]{4}' \\(bytes "
                                                     "[0-9]+ to [0-9]+\\) lies outside the file "
                                                     "of " +
                                                     std::to_string(size) + " bytes")))
        << sixteenths << "/16: " << *error;
  }
}

// Table records of a directory that are themselves damaged: each is refused by name.
TEST(Font, TableDirectoryThatLeavesTheFileIsRefused) {
  const std::vector<std::uint8_t> whole = font_bytes();
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* error;
  };
  const Case cases[] = {
      // The first record's length (its table is 'DSIG' at the file's end) one byte too long.
      {"length past the end", [&](auto& b) { put_u32(b, 12 + 12, 9); },
       "the font's table 'DSIG' (bytes 512664 to 512673) lies outside the file of 512672 bytes"},
      // An offset whose sum with the length overflows 32 bits.
      {"offset and length overflow", [&](auto& b) { put_u32(b, 12 + 8, 0xFFFFFFF8); },
       "the font's table 'DSIG' (bytes 4294967288 to 4294967296) lies outside the file"},
      // More records than the file holds.
      {"records past the end", [&](auto& b) { b[4] = 0x7F; },
       "the font's table directory (32530 records) lies outside the file"},
  };
  ASSERT_EQ(whole.size(), 512672u) << "the cases name this font's own offsets";
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = whole;
    c.damage(bytes);
    const std::string error = error_of(bytes);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

// Damaged bytes, anywhere and in the table directory and headers at the front: each
// variant is refused with a reason, or serves every character of the panel's text; a
// loaded one also answers every other question without crashing. A cut variant keeps no
// table whole at the end.
TEST(Font, DamagedFontsAreRefusedOrServeThePanelsText) {
  const std::vector<std::uint8_t> original = font_bytes();
  std::mt19937 random(20240611);
  int loaded = 0;
  int refused = 0;
  for (int variant = 0; variant < 48; ++variant) {
    std::vector<std::uint8_t> bytes = original;
    const std::size_t span =
        variant % 2 == 0 ? bytes.size() : std::min<std::size_t>(2048, bytes.size());
    std::uniform_int_distribution<std::size_t> where(0, span - 1);
    const int flips = 1 + variant % 40;
    for (int i = 0; i < flips; ++i)
      bytes[where(random)] ^= static_cast<std::uint8_t>(1 + random() % 255);
    const bool cut = variant % 8 == 7;
    if (cut) bytes.resize(bytes.size() / 2);

    auto result = gui::load_font(std::move(bytes));
    if (const std::string* error = std::get_if<std::string>(&result)) {
      ++refused;
      EXPECT_FALSE(error->empty()) << "variant " << variant;
      continue;
    }
    ++loaded;
    const gui::Font& font = std::get<gui::Font>(result);
    EXPECT_FALSE(cut) << "variant " << variant << " loads though cut to half";
    EXPECT_EQ(panel_text_fault(font), "") << "variant " << variant << " loads";
    const double scale =
        std::isfinite(font.ascent - font.descent) ? gui::scale_for(font, 30) : 0.02;
    gui::GlyphId previous = 0;
    for (char32_t c : std::u32string(U"AV 0.5,-+e19πéWx")) {
      const gui::GlyphId glyph = font.glyph_for(c);
      (void)font.advance(glyph);
      (void)font.kerning(previous, glyph);
      (void)font.ink_box(glyph);
      (void)font.rasterise(glyph, scale, 0.3, 0.6);
      previous = glyph;
    }
    for (gui::GlyphId glyph = 0; glyph < 40; ++glyph) (void)font.rasterise(glyph, scale, 0, 0);
  }
  // Both ways out are taken: the damage reaches what the check looks at, and spares it.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
