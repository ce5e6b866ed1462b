// The UTF-8 module against a reference of its own kind: decoding, validation and encoding of
// any bytes must agree with what the bit patterns and the range of scalar values say.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "fuzz/fuzz_check.h"

namespace {

// Length that a lead byte announces by its high bits; 0 for a continuation byte or 0xF8..0xFF.
std::size_t announced_length(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// The code point bits that the lead byte of a sequence of `length` bytes carries.
char32_t lead_bits(std::string_view bytes, std::size_t length) {
  return static_cast<std::uint8_t>(bytes[0]) & (length == 1 ? 0x7F : 0x7F >> length);
}

// Whether the first `count` bytes of a sequence of `length` bytes can still be completed into
// the shortest form of a scalar value: the code points that the completions give form one
// range, which must meet the values of that length outside the surrogates.
bool completable(std::string_view bytes, std::size_t count, std::size_t length) {
  char32_t low = lead_bits(bytes, length);
  for (std::size_t i = 1; i < count; ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    if ((b & 0xC0) != 0x80) return false;
    low = (low << 6) | (b & 0x3F);
  }
  char32_t high = low;
  for (std::size_t i = count; i < length; ++i) {
    low <<= 6;
    high = (high << 6) | 0x3F;
  }
  static constexpr char32_t first_of_length[] = {0, 0, 0x80, 0x800, 0x10000};
  static constexpr char32_t last_of_length[] = {0, 0x7F, 0x7FF, 0xFFFF, 0x10FFFF};
  if (length == 1) return true;
  const char32_t from = low > first_of_length[length] ? low : first_of_length[length];
  const char32_t to = high < last_of_length[length] ? high : last_of_length[length];
  if (from > to) return false;
  return from < 0xD800 || to > 0xDFFF;  // not surrogates alone
}

base::Utf8Sequence reference_decode(std::string_view bytes) {
  if (bytes.empty()) return {base::replacement_character, 0, false};
  const std::size_t length = announced_length(static_cast<std::uint8_t>(bytes[0]));
  if (length == 0) return {base::replacement_character, 1, false};
  std::size_t good = 0;  // the longest prefix that can be completed
  while (good < length && good < bytes.size() && completable(bytes, good + 1, length)) ++good;
  if (good < length) return {base::replacement_character, good > 0 ? good : 1, false};
  char32_t c = lead_bits(bytes, length);
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (bytes[i] & 0x3F);
  return {c, length, true};
}

std::size_t encoded_length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

void check_code_point(char32_t c) {
  const bool scalar = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
  FUZZ_CHECK(base::is_scalar_value(c) == scalar);
  const std::string encoded = base::utf8_of(c);
  if (!scalar) {
    FUZZ_CHECK(encoded.empty());
    return;
  }
  FUZZ_CHECK(encoded.size() == encoded_length(c));
  const base::Utf8Sequence s = base::decode_utf8_sequence(encoded);
  FUZZ_CHECK(s.valid && s.code_point == c && s.length == encoded.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  bool all_valid = true;
  std::string encoded_again;
  for (std::string_view rest = input; !rest.empty();) {
    const base::Utf8Sequence s = base::decode_utf8_sequence(rest);
    const base::Utf8Sequence r = reference_decode(rest);
    FUZZ_CHECK(s.valid == r.valid);
    FUZZ_CHECK(s.length == r.length);
    FUZZ_CHECK(s.code_point == r.code_point);
    FUZZ_CHECK(s.length >= 1 && s.length <= rest.size());
    if (s.valid) {
      FUZZ_CHECK(base::utf8_of(s.code_point) == rest.substr(0, s.length));
      base::append_utf8(encoded_again, s.code_point);
    }
    all_valid = all_valid && s.valid;
    rest.remove_prefix(s.length);
  }
  FUZZ_CHECK(base::is_valid_utf8(input) == all_valid);
  if (all_valid) FUZZ_CHECK(encoded_again == input);  // encode(decode(x)) == x

  // The bytes as code points too, four at a time, mostly folded into the range of Unicode.
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    const char32_t raw = static_cast<char32_t>(data[i]) << 24 |
                         static_cast<char32_t>(data[i + 1]) << 16 |
                         static_cast<char32_t>(data[i + 2]) << 8 | data[i + 3];
    check_code_point(raw);
    check_code_point(raw % 0x110800);
  }
  return 0;
}
