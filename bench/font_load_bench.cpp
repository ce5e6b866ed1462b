// load_font on the program's font, checks included (every table within the file, every
// printable ASCII glyph loaded and drawn), against FreeType's bare open of the same bytes,
// which reads the tables only when asked.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "gui/font_freetype.h"

namespace {

std::vector<std::uint8_t> font_bytes() {
  std::ifstream file(QUORVEL_FONT_PATH, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The copy of the bytes is part of both: load_font takes them by value.
void load_font_checked(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = font_bytes();
  for (auto _ : state) {
    auto font = gui::load_font(bytes);
    if (font.index() != 0) state.SkipWithError("the font is refused");
    benchmark::DoNotOptimize(font);
  }
}

void freetype_open_only(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = font_bytes();
  for (auto _ : state) {
    std::vector<std::uint8_t> copy = bytes;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 ||
        FT_New_Memory_Face(library, copy.data(), static_cast<FT_Long>(copy.size()), 0, &face) !=
            0) {
      state.SkipWithError("FreeType refuses the font");
    }
    benchmark::DoNotOptimize(face);
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
}

}  // namespace

BENCHMARK(load_font_checked)->Unit(benchmark::kMicrosecond);
BENCHMARK(freetype_open_only)->Unit(benchmark::kMicrosecond);
