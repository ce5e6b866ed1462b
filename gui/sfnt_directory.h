#pragma once
// The table directory of a TrueType/OpenType font file, or of the first font of a
// collection. FreeType skips records that leave the file and reads the tables only when
// asked, so a file cut short opens as a face whose glyphs fail once drawn.
#include <cstdint>
#include <span>
#include <string>

namespace gui {

// Empty when the file is an sfnt font whose directory and every table of it lie within
// the bytes; otherwise what is wrong, naming the table.
std::string sfnt_directory_fault(std::span<const std::uint8_t> bytes);

}  // namespace gui
