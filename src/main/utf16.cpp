/*
 * Converts between UTF-16 code units and UTF-8: the UTF-8 direction refuses lone surrogates, and
 * the UTF-16 direction decodes with base::decode_utf8_sequence and encodes each code point through
 * append_utf16.
 */
#include "src/main/utf16.h"

#include "base/utf8.h"

namespace {

bool is_high_surrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::variant<std::string, LoneSurrogate> utf8_from_utf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    char32_t c = unit;
    if (is_high_surrogate(unit) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
      // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600, and i then skips the
      // low unit.
      c = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
      ++i;
    } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
      return LoneSurrogate{i, unit};
    }
    base::append_utf8(out, c);
  }
  return out;
}

void append_utf16(std::u16string& out, char32_t c) {
  if (!base::is_scalar_value(c)) return;
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // For U+1F600, subtracting 0x10000 leaves 0xF600; its top ten bits, 0x3D, give D83D and its
    // low ten bits, 0x200, give DE00.
    out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  }
}

std::u16string utf16_from_utf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const base::Utf8Sequence sequence = base::decode_utf8_sequence(text);
    append_utf16(out, sequence.code_point);
    text.remove_prefix(sequence.length);
  }
  return out;
}
