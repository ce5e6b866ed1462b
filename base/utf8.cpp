/*
 * Decodes and encodes strict UTF-8. decode_utf8_sequence reads one sequence from the front of a
 * byte string: the lead byte sets the length and the payload bits, and the allowed range of the
 * second byte is narrowed to reject overlong forms, surrogates and values above U+10FFFF.
 * is_valid_utf8 and escaped_bytes walk a string one decoded sequence at a time. append_utf8
 * encodes one scalar value and utf8_of wraps it in a fresh string.
 */
#include "base/utf8.h"

#include <cstdint>
#include <cstdio>

namespace base {

// For example, E2 82 AC gives length 3 and payload 0x2; then (0x2 << 6) | 0x02 = 0x82, and (0x82
// << 6) | 0x2C = 0x20AC.
Utf8Sequence decode_utf8_sequence(std::string_view bytes) {
  if (bytes.empty()) return {replacement_character, 0, false};
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};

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
    // Covers continuation bytes 80 to BF, the overlong leads C0 and C1, and F5 to FF. Each takes
    // one byte.
    return {replacement_character, 1, false};
  }
  for (std::size_t i = 1; i < length; ++i) {
    // Truncated input: i counts the lead and the continuations already accepted, so exactly those
    // bytes are consumed.
    if (i >= bytes.size()) return {replacement_character, i, false};
    const std::uint8_t b = byte(i);
    const std::uint8_t lo = i == 1 ? low : 0x80;
    const std::uint8_t hi = i == 1 ? high : 0xBF;
    // The rejected byte is not counted in the length, so the next call starts on it.
    if (b < lo || b > hi) return {replacement_character, i, false};
    code_point = (code_point << 6) | (b & 0x3F);
  }
  return {code_point, length, true};
}

bool is_valid_utf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const Utf8Sequence s = decode_utf8_sequence(bytes);
    if (!s.valid) return false;
    bytes.remove_prefix(s.length);
  }
  return true;
}

bool is_scalar_value(char32_t c) {
  return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

void append_utf8(std::string& out, char32_t c) {
  // Surrogates and values above U+10FFFF add no bytes.
  if (!is_scalar_value(c)) return;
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
    // For example, U+1F600 gives F0 9F 98 80.
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string utf8_of(char32_t c) {
  std::string out;
  append_utf8(out, c);
  return out;
}

std::string escaped_bytes(std::string_view bytes) {
  std::string out;
  while (!bytes.empty()) {
    const Utf8Sequence sequence = decode_utf8_sequence(bytes);
    std::size_t length = sequence.length;
    if (!sequence.valid) {
      // Byte by byte, so every bad byte shows.
      char hex[5];
      // Five chars hold the four of \xNN plus the terminator. With length forced to 1, E2 82
      // followed by a gives \xE2\x82a.
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<std::uint8_t>(bytes[0]));
      out += hex;
      length = 1;
    } else {
      out.append(bytes.substr(0, length));
    }
    bytes.remove_prefix(length);
  }
  return out;
}

}  // namespace base
