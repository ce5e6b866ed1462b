/*
 * Makes arbitrary bytes printable for error messages: valid UTF-8 sequences stay as they are and
 * every other byte becomes \xNN in upper-case hex.
 */
#include "src/main/utf8.h"

#include <cstdint>
#include <cstdio>

std::string escaped_bytes(std::string_view bytes) {
  std::string out;
  while (!bytes.empty()) {
    const gui::Utf8Sequence sequence = gui::decode_utf8_sequence(bytes);
    std::size_t length = sequence.length;
    if (!sequence.valid) {
      // Byte by byte, so every bad byte shows.
      char hex[5];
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
