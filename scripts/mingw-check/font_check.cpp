// The static FreeType and HarfBuzz work in a Windows program: FreeType loads Noto Sans and
// refuses a cut copy, and HarfBuzz's GPOS kerning pulls "AV" together (the font has no
// 'kern' table, so only shaping kerns it).
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr double pixel_size = 20.0;

// Loads the bytes as face 0 in a fresh FreeType library; units per em is written only on success,
// and the library is freed on both paths.
bool freetype_accepts(const std::vector<unsigned char>& bytes, unsigned* units_per_em) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  const bool ok =
      FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) == 0;
  if (ok) {
    *units_per_em = face->units_per_EM;
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return ok;
}

// Width of `text` shaped as one run, in pixels, with ligatures off.
double shaped_width(hb_font_t* font, const char* text, double scale) {
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, text, -1, 0, -1);
  hb_buffer_guess_segment_properties(buffer);
  // Turning 'liga' off over the whole buffer keeps the letters as separate glyphs, so the sum
  // below counts their advances, which in the pair include kerning.
  const hb_feature_t no_ligatures = {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START,
                                     HB_FEATURE_GLOBAL_END};
  hb_shape(font, buffer, &no_ligatures, 1);
  unsigned count = 0;
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  double width = 0;
  // Advances are in font units, since the font's scale is never set; scale turns them into pixels,
  // e.g. at 2048 units per em each unit is 20/2048 px.
  for (unsigned i = 0; i < count; ++i) width += positions[i].x_advance * scale;
  hb_buffer_destroy(buffer);
  return width;
}

}  // namespace

// Exits 2 on misuse, 1 when a check fails, and 0 when FreeType and HarfBuzz both pass.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: font_check FONT\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(file), {});
  unsigned units_per_em = 0;
  // A file of 1000 bytes or fewer is refused outright, so the cut copy below is always shorter
  // than the font.
  if (bytes.size() <= 1000 || !freetype_accepts(bytes, &units_per_em)) {
    std::fprintf(stderr, "FreeType refused %s (%zu bytes)\n", argv[1], bytes.size());
    return 1;
  }
  unsigned ignored = 0;
  if (freetype_accepts(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 1000), &ignored)) {
    std::fprintf(stderr, "FreeType accepted the font cut to 1000 bytes\n");
    return 1;
  }

  // Read-only mode lets HarfBuzz use the bytes in place, so the vector must outlive the blob,
  // which is destroyed below.
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  const double scale = pixel_size / units_per_em;
  const double pair = shaped_width(font, "AV", scale);
  const double apart = shaped_width(font, "A", scale) + shaped_width(font, "V", scale);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);

  std::printf("units per em %u; at %.0f px: AV %.2f px, A + V %.2f px, kerning %.2f px\n",
              units_per_em, pixel_size, pair, apart, pair - apart);
  // The negated test also fails on NaN, which an infinite scale from zero units per em can give;
  // equal widths mean no kerning.
  if (!(pair < apart)) {
    std::fprintf(stderr, "HarfBuzz did not kern AV\n");
    return 1;
  }
  return 0;
}
