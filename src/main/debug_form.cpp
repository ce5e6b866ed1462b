#include "src/main/debug_form.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>

namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

#include "src/main/unicode_tables.inc"

bool in_ranges(std::span<const CodePointRange> ranges, char32_t c) {
  auto after =
      std::upper_bound(ranges.begin(), ranges.end(), c,
                       [](char32_t value, const CodePointRange& r) { return value < r.first; });
  return after != ranges.begin() && c <= std::prev(after)->last;
}

constexpr char32_t replacement_character = 0xFFFD;

struct Decoded {
  char32_t code_point;
  std::size_t length;  // bytes taken, at least 1
};

// One code point from the front of `bytes` (not empty). An ill-formed sequence gives U+FFFD
// for its longest valid-looking prefix, so each bad byte is taken at most once.
Decoded decode_one(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1};

  std::size_t length = 0;
  char32_t code_point = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return {replacement_character, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {replacement_character, i};
    const std::uint8_t b = byte(i);
    const std::uint8_t lo = i == 1 ? low : 0x80;
    const std::uint8_t hi = i == 1 ? high : 0xBF;
    if (b < lo || b > hi) return {replacement_character, i};
    code_point = (code_point << 6) | (b & 0x3F);
  }
  return {code_point, length};
}

// Backslash escape for the first rows of the table, or none.
const char* short_escape(char32_t c) {
  switch (c) {
    case U'\t':
      return "\\t";
    case U'\r':
      return "\\r";
    case U'\n':
      return "\\n";
    case U'\\':
      return "\\\\";
    case U'"':
      return "\\\"";
    case U'\'':
      return "\\'";
    default:
      return nullptr;
  }
}

bool needs_unicode_escape(char32_t c) {
  if (in_ranges(grapheme_extend_ranges, c)) return true;
  return c != U' ' && in_ranges(escaped_category_ranges, c);
}

void append_unicode_escape(std::string& out, char32_t c) {
  constexpr char hex_digits[] = "0123456789abcdef";
  out += "\\u{";
  int shift = 20;
  while (shift > 0 && (c >> shift) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) out.push_back(hex_digits[(c >> shift) & 0xF]);
  out.push_back('}');
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::string debug_form(std::string_view utf8_text) {
  std::string out;
  out.reserve(utf8_text.size() + 2);
  out.push_back('"');
  while (!utf8_text.empty()) {
    const Decoded d = decode_one(utf8_text);
    if (const char* escape = short_escape(d.code_point)) {
      out += escape;
    } else if (needs_unicode_escape(d.code_point)) {
      append_unicode_escape(out, d.code_point);
    } else if (d.code_point == replacement_character) {
      append_utf8(out, d.code_point);  // the bytes read may not have been this character
    } else {
      out.append(utf8_text.substr(0, d.length));
    }
    utf8_text.remove_prefix(d.length);
  }
  out.push_back('"');
  return out;
}
