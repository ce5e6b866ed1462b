#pragma once
// UTF-16, the text of the Windows API, to and from our UTF-8.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

// A high surrogate without a low one after it, or a low one without a high one before it.
struct LoneSurrogate {
  std::size_t position = 0;  // in code units
  char16_t unit = 0;
};

std::variant<std::string, LoneSurrogate> utf8_from_utf16(std::u16string_view text);

// Each maximal ill-formed subpart of `text` becomes one U+FFFD.
std::u16string utf16_from_utf8(std::string_view text);

// Appends the UTF-16 form of a scalar value; nothing for anything else.
void append_utf16(std::u16string& out, char32_t c);
