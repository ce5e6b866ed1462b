#pragma once
// UTF-8 checks and encoding for texts that come from outside (command line, typed keys).
#include <string>
#include <string_view>

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// A Unicode scalar value (not a surrogate, at most U+10FFFF).
bool is_scalar_value(char32_t c);

// The UTF-8 form of a scalar value; empty for anything else.
std::string utf8_of(char32_t c);

// `bytes` as printable text: valid UTF-8 sequences kept, every other byte as \xNN.
std::string escaped_bytes(std::string_view bytes);
