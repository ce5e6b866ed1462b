#include "gui/font_freetype.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_BBOX_H
#include FT_BITMAP_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>

#include <climits>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "gui/sfnt_directory.h"

namespace gui {
namespace {

// FreeType is built without its error strings; its error list gives them.
struct FreetypeErrorText {
  int code;
  const char* text;
};
// clang-format off
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
const FreetypeErrorText freetype_errors[] =
#include FT_ERRORS_H

std::string freetype_error(FT_Error error) {
  for (const FreetypeErrorText& entry : freetype_errors) {
    if (entry.text != nullptr && entry.code == error) {
      return std::string(entry.text) + " (FreeType error " + std::to_string(error) + ")";
    }
  }
  return "FreeType error " + std::to_string(error);
}
// clang-format on

constexpr double max_pixels_per_em = 10000;
constexpr int max_bitmap_side = 4096;

// Everything one font needs, released in reverse order of creation; shared by the
// closures of every copy of the Font.
struct FontState {
  std::vector<std::uint8_t> bytes;  // FreeType and HarfBuzz read these in place
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_blob_t* blob = nullptr;
  hb_face_t* hb_face = nullptr;
  hb_font_t* hb_font = nullptr;
  hb_buffer_t* buffer = nullptr;
  // The character map walked in character order, only as far as kerning has needed so far:
  // each glyph met keeps the first (lowest) character that maps to it.
  std::unordered_map<GlyphId, char32_t> character_of;
  FT_ULong walk_code = 0;  // the walk's next character and its glyph
  FT_UInt walk_glyph = 0;
  int walk_steps = 0;
  bool walk_started = false;
  std::unordered_map<std::uint64_t, double> kerning_cache;

  FontState() = default;
  FontState(const FontState&) = delete;
  FontState& operator=(const FontState&) = delete;
  ~FontState() {
    if (buffer != nullptr) hb_buffer_destroy(buffer);
    if (hb_font != nullptr) hb_font_destroy(hb_font);
    if (hb_face != nullptr) hb_face_destroy(hb_face);
    if (blob != nullptr) hb_blob_destroy(blob);
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

bool valid_glyph(const FontState& font, GlyphId glyph) {
  return glyph < static_cast<GlyphId>(font.face->num_glyphs);
}

// One more entry of the walk; false once it is over. Bounded however large the map's
// ranges claim to be.
bool walk_character_map(FontState& font) {
  if (!font.walk_started) {
    font.walk_code = FT_Get_First_Char(font.face, &font.walk_glyph);
    font.walk_started = true;
  }
  if (font.walk_glyph == 0 || font.walk_code > 0x10FFFF || font.walk_steps > 0x110000) return false;
  font.character_of.emplace(font.walk_glyph, static_cast<char32_t>(font.walk_code));
  font.walk_code = FT_Get_Next_Char(font.face, font.walk_code, &font.walk_glyph);
  ++font.walk_steps;
  return true;
}

// The character to shape a glyph from, for kerning. Text of the common scripts lies low in
// the map, so the walk rarely goes far; a glyph no character maps to walks it to its end,
// once.
std::optional<char32_t> character_of(FontState& font, GlyphId glyph) {
  for (;;) {
    if (const auto found = font.character_of.find(glyph); found != font.character_of.end()) {
      return found->second;
    }
    if (glyph == 0 || !walk_character_map(font)) return std::nullopt;  // the walk never maps 0
  }
}

double advance_of(FontState& font, GlyphId glyph) {
  if (!valid_glyph(font, glyph)) return 0;
  FT_Fixed advance = 0;
  if (FT_Get_Advance(font.face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
  return static_cast<double>(advance);
}

// What GPOS adds between the two glyphs: the pair shaped together against their own
// advances. Ligatures and contextual forms are off, and a pair that does not come back
// as the same two glyphs has no kerning.
double kerning_of(FontState& font, GlyphId left, GlyphId right) {
  const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
  if (auto cached = font.kerning_cache.find(key); cached != font.kerning_cache.end()) {
    return cached->second;
  }
  double kerning = 0;
  const std::optional<char32_t> l = character_of(font, left);
  const std::optional<char32_t> r = character_of(font, right);
  if (l && r) {
    const std::uint32_t text[2] = {*l, *r};
    hb_buffer_clear_contents(font.buffer);
    hb_buffer_add_utf32(font.buffer, text, 2, 0, 2);
    hb_buffer_guess_segment_properties(font.buffer);
    hb_buffer_set_direction(font.buffer, HB_DIRECTION_LTR);  // the GUI lays text out so
    static const hb_feature_t features[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    hb_shape(font.hb_font, font.buffer, features, 3);
    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(font.buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(font.buffer, nullptr);
    if (count == 2 && infos[0].codepoint == left && infos[1].codepoint == right) {
      const double shaped = static_cast<double>(positions[0].x_advance) + positions[1].x_advance;
      kerning = shaped - (advance_of(font, left) + advance_of(font, right));
    }
  }
  if (font.kerning_cache.size() >= 65536) font.kerning_cache.clear();
  font.kerning_cache.emplace(key, kerning);
  return kerning;
}

std::optional<InkBox> ink_box_of(FontState& font, GlyphId glyph) {
  if (!valid_glyph(font, glyph)) return std::nullopt;
  if (FT_Load_Glyph(font.face, glyph, FT_LOAD_NO_SCALE) != 0) return std::nullopt;
  FT_GlyphSlot slot = font.face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return std::nullopt;
  FT_BBox box;
  if (FT_Outline_Get_BBox(&slot->outline, &box) != 0) return std::nullopt;
  return InkBox{static_cast<double>(box.xMin), static_cast<double>(box.yMin),
                static_cast<double>(box.xMax), static_cast<double>(box.yMax)};
}

// Unscaled and unhinted: we scale the outline ourselves, so any fractional size and
// position is drawn as it is.
constexpr FT_Int32 glyph_load_flags = FT_LOAD_NO_SCALE;

// The glyph last loaded into the face's slot, drawn; the slot's outline is spent.
GlyphBitmap rasterise_loaded(FontState& font, double scale, double offset_x, double offset_y) {
  GlyphBitmap bitmap;
  FT_GlyphSlot slot = font.face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return bitmap;
  FT_Outline& outline = slot->outline;

  // Font units to 26.6 pixels, y up, with the pen origin where it lies within the grid.
  const auto fixed = static_cast<FT_Fixed>(std::llround(scale * 64 * 65536));
  FT_Matrix matrix{fixed, 0, 0, fixed};
  FT_Outline_Transform(&outline, &matrix);
  FT_Outline_Translate(&outline, static_cast<FT_Pos>(std::llround(offset_x * 64)),
                       static_cast<FT_Pos>(std::llround(-offset_y * 64)));

  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  const FT_Pos x0 = static_cast<FT_Pos>(std::floor(static_cast<double>(box.xMin) / 64.0));
  const FT_Pos y0 = static_cast<FT_Pos>(std::floor(static_cast<double>(box.yMin) / 64.0));
  const FT_Pos x1 = static_cast<FT_Pos>(std::ceil(static_cast<double>(box.xMax) / 64.0));
  const FT_Pos y1 = static_cast<FT_Pos>(std::ceil(static_cast<double>(box.yMax) / 64.0));
  const FT_Pos width = x1 - x0;
  const FT_Pos height = y1 - y0;
  if (width <= 0 || height <= 0 || width > max_bitmap_side || height > max_bitmap_side) {
    return bitmap;
  }
  FT_Outline_Translate(&outline, -x0 * 64, -y0 * 64);

  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width * height), 0);
  FT_Bitmap target;
  FT_Bitmap_Init(&target);
  target.rows = static_cast<unsigned int>(height);
  target.width = static_cast<unsigned int>(width);
  target.pitch = static_cast<int>(width);  // positive: the first row is the top one
  target.buffer = coverage.data();
  target.num_grays = 256;
  target.pixel_mode = FT_PIXEL_MODE_GRAY;
  if (FT_Outline_Get_Bitmap(font.library, &outline, &target) != 0) return bitmap;

  bitmap.left = static_cast<int>(x0);
  bitmap.top = static_cast<int>(-y1);
  bitmap.width = static_cast<int>(width);
  bitmap.height = static_cast<int>(height);
  bitmap.coverage = std::move(coverage);
  return bitmap;
}

GlyphBitmap rasterise_glyph(FontState& font, GlyphId glyph, double scale, double offset_x,
                            double offset_y) {
  const double upem = font.face->units_per_EM;
  if (!valid_glyph(font, glyph) || !std::isfinite(scale) || scale <= 0 ||
      scale * upem > max_pixels_per_em || !std::isfinite(offset_x) || !std::isfinite(offset_y) ||
      std::fabs(offset_x) > 1e6 || std::fabs(offset_y) > 1e6) {
    return {};
  }
  if (FT_Load_Glyph(font.face, glyph, glyph_load_flags) != 0) return {};
  return rasterise_loaded(font, scale, offset_x, offset_y);
}

std::string character_name(FT_ULong c) {
  static const char hex[] = "0123456789ABCDEF";
  return std::string("'") + static_cast<char>(c) + "' (U+00" + hex[c >> 4] + hex[c & 15] + ")";
}

// Every table may lie within the file and a glyph still fail: the glyphs of printable ASCII,
// which any text the panels show is made of, must load as the renderer loads them and, all
// but the space, draw with ink at an ordinary text size.
std::string printable_ascii_fault(FontState& font, double scale) {
  for (FT_ULong c = 0x20; c <= 0x7E; ++c) {
    const FT_UInt glyph = FT_Get_Char_Index(font.face, c);
    if (glyph == 0) return "the font has no glyph for " + character_name(c);
    if (FT_Error error = FT_Load_Glyph(font.face, glyph, glyph_load_flags)) {
      return "the font's glyph for " + character_name(c) +
             " cannot be loaded: " + freetype_error(error);
    }
    if (c == ' ') continue;
    const GlyphBitmap bitmap = rasterise_loaded(font, scale, 0, 0);
    bool ink = false;
    for (const std::uint8_t coverage : bitmap.coverage) ink = ink || coverage != 0;
    if (!ink) return "the font's glyph for " + character_name(c) + " draws nothing";
  }
  return "";
}

}  // namespace

std::variant<Font, std::string> load_font(std::vector<std::uint8_t> bytes) {
  if (bytes.empty()) return std::string("the font file is empty");
  if (bytes.size() > static_cast<std::size_t>(UINT_MAX)) {
    return std::string("the font file is too large");
  }
  if (std::string fault = sfnt_directory_fault(bytes); !fault.empty()) return fault;
  auto state = std::make_shared<FontState>();
  state->bytes = std::move(bytes);
  FontState& font = *state;

  if (FT_Error error = FT_Init_FreeType(&font.library)) {
    return "cannot start FreeType: " + freetype_error(error);
  }
  if (FT_Error error = FT_New_Memory_Face(font.library, font.bytes.data(),
                                          static_cast<FT_Long>(font.bytes.size()), 0, &font.face)) {
    font.face = nullptr;
    return "the font file cannot be read as a font: " + freetype_error(error);
  }
  // FreeType opens collections too; the program's font file holds one font.
  if (font.face->num_faces != 1) {
    return "the font file holds " + std::to_string(font.face->num_faces) +
           " fonts where one is expected";
  }
  if (!FT_IS_SFNT(font.face) || !FT_IS_SCALABLE(font.face)) {
    return std::string("the font file is no TrueType or OpenType font");
  }
  if (FT_Select_Charmap(font.face, FT_ENCODING_UNICODE) != 0) {
    return std::string("the font has no Unicode character map");
  }
  if (font.face->num_glyphs <= 0 || font.face->units_per_EM == 0) {
    return std::string("the font has no glyphs or no units per em");
  }

  // The horizontal header's ascender and descender, as the layout expects.
  double ascent = font.face->ascender;
  double descent = font.face->descender;
  if (const auto* hhea =
          static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(font.face, FT_SFNT_HHEA))) {
    ascent = hhea->Ascender;
    descent = hhea->Descender;
  }
  if (!(ascent - descent > 0)) return std::string("the font has no usable ascender and descender");
  // 16 pixels from ascender to descender, the size of the theme's small text.
  if (std::string fault = printable_ascii_fault(font, 16 / (ascent - descent)); !fault.empty()) {
    return fault;
  }

  font.blob = hb_blob_create(reinterpret_cast<const char*>(font.bytes.data()),
                             static_cast<unsigned int>(font.bytes.size()), HB_MEMORY_MODE_READONLY,
                             nullptr, nullptr);
  font.hb_face = hb_face_create(font.blob, 0);
  font.hb_font = hb_font_create(font.hb_face);  // scale: font units
  font.buffer = hb_buffer_create();
  if (!hb_buffer_allocation_successful(font.buffer)) {
    return std::string("out of memory loading the font");
  }

  Font result;
  result.units_per_em = font.face->units_per_EM;
  result.ascent = ascent;
  result.descent = descent;
  result.glyph_for = [state](char32_t c) -> GlyphId {
    if (c > 0x10FFFF) return 0;
    return FT_Get_Char_Index(state->face, c);
  };
  result.advance = [state](GlyphId glyph) { return advance_of(*state, glyph); };
  result.kerning = [state](GlyphId left, GlyphId right) { return kerning_of(*state, left, right); };
  result.ink_box = [state](GlyphId glyph) { return ink_box_of(*state, glyph); };
  result.rasterise = [state](GlyphId glyph, double scale, double offset_x, double offset_y) {
    return rasterise_glyph(*state, glyph, scale, offset_x, offset_y);
  };
  return result;
}

}  // namespace gui
