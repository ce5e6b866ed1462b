/*
 * Checks, without opening the font, that an sfnt file's table directory and every table it lists
 * fit inside the given bytes, and returns a sentence naming the first part that does not. All
 * offset arithmetic runs in 64 bits, so adding two 32-bit values read from the file never wraps.
 */
#include "gui/sfnt_directory.h"

namespace gui {
namespace {

// Packs four characters big-endian, the way tags and version values sit in the file; the array of
// 5 takes a four-letter literal with its terminator.
constexpr std::uint32_t tag(const char (&text)[5]) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
         static_cast<unsigned char>(text[3]);
}

// Callers check the bounds first.
std::uint32_t u32(std::span<const std::uint8_t> bytes, std::uint64_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}
std::uint32_t u16(std::span<const std::uint8_t> bytes, std::uint64_t at) {
  return (std::uint32_t{bytes[at]} << 8) | bytes[at + 1];
}

// A damaged tag may hold any byte: those outside printable ASCII show as '?'.
std::string tag_text(std::uint32_t value) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>((value >> shift) & 0xFF);
    text += c >= 0x20 && c <= 0x7E ? c : '?';
  }
  return text;
}

}  // namespace

std::string sfnt_directory_fault(std::span<const std::uint8_t> bytes) {
  const std::uint64_t size = bytes.size();
  const std::string outside = " lies outside the file of " + std::to_string(size) + " bytes";
  if (size < 12) return "the font's header" + outside;
  // A collection: the loader opens its first font, whose directory the header points to.
  std::uint64_t directory = 0;
  // A collection header holds the font count at byte 8 and the first font's directory offset at
  // byte 12.
  if (u32(bytes, 0) == tag("ttcf")) {
    if (size < 16) return "the font collection's header" + outside;
    if (u32(bytes, 8) == 0) return "the font collection holds no font";
    directory = u32(bytes, 12);
    if (directory + 12 > size) return "the font's table directory" + outside;
  }
  // Without a collection the directory starts at byte 0, whose 12 bytes were checked above.
  const std::uint32_t version = u32(bytes, directory);
  if (version != 0x00010000 && version != tag("OTTO") && version != tag("true")) {
    return "the font file is no TrueType or OpenType font";
  }
  const std::uint64_t tables = u16(bytes, directory + 4);
  const std::uint64_t records = directory + 12;
  // Each table record is 16 bytes, with its offset at byte 8 and its length at byte 12; 10 tables
  // with the directory at 0 need the file to reach byte 172.
  if (records + tables * 16 > size) {
    return "the font's table directory (" + std::to_string(tables) + " records)" + outside;
  }
  for (std::uint64_t t = 0; t < tables; ++t) {
    const std::uint64_t record = records + t * 16;
    const std::uint64_t offset = u32(bytes, record + 8);
    const std::uint64_t end = offset + u32(bytes, record + 12);
    if (end > size) {
      return "the font's table '" + tag_text(u32(bytes, record)) + "' (bytes " +
             std::to_string(offset) + " to " + std::to_string(end) + ")" + outside;
    }
  }
  return "";
}

}  // namespace gui
