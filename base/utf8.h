#pragma once
// Strict UTF-8 for every text the shells, the toolkit and the application read or write: no
// overlong forms, no surrogates, nothing above U+10FFFF.
#include <cstddef>
#include <string>
#include <string_view>

namespace base {

inline constexpr char32_t replacement_character = 0xFFFD;

struct Utf8Sequence {
  char32_t code_point = replacement_character;  // U+FFFD when not valid
  // Valid: the bytes of the sequence. Not valid: its maximal ill-formed subpart, the longest
  // prefix that could still begin a valid sequence, so each bad byte is taken at most once.
  // Callers that count every bad byte on its own step by 1 instead.
  std::size_t length = 1;
  bool valid = false;
};

// The sequence at the front of `bytes`; empty bytes give length 0.
Utf8Sequence decode_utf8_sequence(std::string_view bytes);

bool is_valid_utf8(std::string_view bytes);

// A Unicode scalar value (not a surrogate, at most U+10FFFF).
bool is_scalar_value(char32_t c);

// Appends the UTF-8 form of a scalar value; nothing for anything else.
void append_utf8(std::string& out, char32_t c);

// The UTF-8 form of a scalar value; empty for anything else.
std::string utf8_of(char32_t c);

// `bytes` as printable text: valid UTF-8 sequences kept, every other byte as \xNN.
std::string escaped_bytes(std::string_view bytes);

}  // namespace base
