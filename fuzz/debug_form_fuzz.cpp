// The debug form of any bytes: quoted, valid UTF-8, every escape well formed, and read back
// it gives the text again (ill-formed bytes as U+FFFD, one per maximal ill-formed subpart).
// Characters whose class is certain in Unicode 13.0.0 must be escaped, or must not be.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "fuzz/fuzz_check.h"
#include "src/main/debug_form.h"

namespace {

bool in(char32_t c, char32_t first, char32_t last) {
  return c >= first && c <= last;
}

// A sample of characters that the form must escape: controls, format characters, separators
// other than the space, combining marks, private use, noncharacters and unassigned planes.
bool surely_escaped(char32_t c) {
  return c < 0x20 || in(c, 0x7F, 0xA0) || c == 0xAD || in(c, 0x300, 0x36F) || c == 0x378 ||
         c == 0x1680 || in(c, 0x2000, 0x200F) || in(c, 0x2028, 0x202F) || c == 0x205F ||
         in(c, 0x2060, 0x2064) || c == 0x3000 || in(c, 0xE000, 0xF8FF) || in(c, 0xFDD0, 0xFDEF) ||
         in(c, 0xFE00, 0xFE0F) || c == 0xFEFF || (c & 0xFFFE) == 0xFFFE ||
         in(c, 0x40000, 0xDFFFF) || in(c, 0xF0000, 0x10FFFF);
}

// A sample that must stand as itself: printable ASCII other than the three with a backslash
// escape, Latin-1 letters and signs, the euro sign, CJK ideographs, emoticons, U+FFFD.
bool surely_itself(char32_t c) {
  if (c == '"' || c == '\\' || c == '\'') return false;
  return in(c, 0x20, 0x7E) || (in(c, 0xA1, 0xFF) && c != 0xAD) || c == 0x20AC ||
         in(c, 0x4E00, 0x9FFC) || in(c, 0x1F600, 0x1F64F) || c == 0xFFFD;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;  // upper case included: the form writes lower case only
}

// The text that the inside of a debug form stands for; checks each piece on the way.
std::string read_back(std::string_view inner) {
  std::string text;
  std::size_t i = 0;
  while (i < inner.size()) {
    if (inner[i] != '\\') {
      const base::Utf8Sequence s = base::decode_utf8_sequence(inner.substr(i));
      FUZZ_CHECK(s.valid);
      FUZZ_CHECK(s.code_point != '"');  // would end the quoted text
      FUZZ_CHECK(!surely_escaped(s.code_point));
      text.append(inner.substr(i, s.length));
      i += s.length;
      continue;
    }
    FUZZ_CHECK(i + 1 < inner.size());
    const char kind = inner[i + 1];
    i += 2;
    switch (kind) {
      case 't':
        text += '\t';
        continue;
      case 'r':
        text += '\r';
        continue;
      case 'n':
        text += '\n';
        continue;
      case '\\':
      case '"':
      case '\'':
        text += kind;
        continue;
      case 'u':
        break;
      default:
        FUZZ_CHECK(!"a backslash before an unknown letter");
    }
    FUZZ_CHECK(i < inner.size() && inner[i] == '{');
    ++i;
    const std::size_t digits_begin = i;
    char32_t c = 0;
    while (i < inner.size() && hex_value(inner[i]) >= 0 && i - digits_begin < 6) {
      c = c * 16 + static_cast<char32_t>(hex_value(inner[i]));
      ++i;
    }
    const std::size_t digits = i - digits_begin;
    FUZZ_CHECK(digits >= 1);
    FUZZ_CHECK(digits == 1 || inner[digits_begin] != '0');  // no leading zeros
    FUZZ_CHECK(i < inner.size() && inner[i] == '}');
    ++i;
    FUZZ_CHECK(base::is_scalar_value(c));
    // The six characters with a backslash escape never take the long one.
    FUZZ_CHECK(c != '\t' && c != '\r' && c != '\n' && c != '\\' && c != '"' && c != '\'');
    FUZZ_CHECK(!surely_itself(c));
    base::append_utf8(text, c);
  }
  return text;
}

// The text as the form reads it: each maximal ill-formed subpart becomes U+FFFD.
std::string as_read(std::string_view bytes) {
  std::string text;
  while (!bytes.empty()) {
    const base::Utf8Sequence s = base::decode_utf8_sequence(bytes);
    if (s.valid) {
      text.append(bytes.substr(0, s.length));
    } else {
      base::append_utf8(text, base::replacement_character);
    }
    bytes.remove_prefix(s.length);
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string form = debug_form(input);
  FUZZ_CHECK(form.size() >= 2 && form.front() == '"' && form.back() == '"');
  FUZZ_CHECK(base::is_valid_utf8(form));
  const std::string_view inner = std::string_view(form).substr(1, form.size() - 2);
  const std::string expected = as_read(input);
  FUZZ_CHECK(read_back(inner) == expected);
  if (base::is_valid_utf8(input)) {
    FUZZ_CHECK(expected == input);
    // Nothing escaped: the text stands between the quotes as it is.
    if (inner.find('\\') == std::string_view::npos) FUZZ_CHECK(inner == input);
  }
  return 0;
}
