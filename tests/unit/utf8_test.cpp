// Strict UTF-8 shared by the toolkit and the application: validation, one sequence's decoding
// with its maximal ill-formed subpart, and encoding.
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(Utf8, ValidatesStrictly) {
  const struct {
    std::string_view bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"a\u00e9\u20ac\U0001F600\U0010FFFF", true},
      {"\xFF", false},
      {"\xC0\xAF", false},          // overlong
      {"\xE0\x80\xAF", false},      // overlong
      {"\xF0\x80\x80\xAF", false},  // overlong
      {"\xED\xA0\x80", false},      // lone surrogate
      {"\xE2\x82", false},          // cut short
      {"ab\x80", false},            // lone continuation byte
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(base::is_valid_utf8(c.bytes), c.valid) << c.bytes;
}

TEST(Utf8, DecodesOneSequenceOrItsMaximalIllFormedSubpart) {
  const struct {
    std::string_view bytes;
    char32_t code_point;
    std::size_t length;
    bool valid;
  } cases[] = {
      {"az", U'a', 1, true},
      {"\xC3\xA9z", U'\u00E9', 2, true},
      {"\xEF\xBF\xBD", U'\uFFFD', 3, true},  // U+FFFD itself is valid
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4, true},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, true},
      {"", base::replacement_character, 0, false},
      {"\x80", base::replacement_character, 1, false},  // continuation byte as lead
      {"\xC0\xAF", base::replacement_character, 1, false},
      {"\xF5\x80\x80\x80", base::replacement_character, 1, false},
      {"\xFF", base::replacement_character, 1, false},
      {"\xC3", base::replacement_character, 1, false},      // cut short at the end
      {"\xE2\x82", base::replacement_character, 2, false},  // cut short at the end
      {"\xE2\x82z", base::replacement_character, 2, false},
      {"\xF0\x9F\xAB", base::replacement_character, 3, false},
      {"\xE0\x80\xAF", base::replacement_character, 1, false},      // overlong
      {"\xF0\x80\x80\xAF", base::replacement_character, 1, false},  // overlong
      {"\xED\xA0\x80", base::replacement_character, 1, false},      // surrogate U+D800
      {"\xF4\x90\x80\x80", base::replacement_character, 1, false},  // above U+10FFFF
  };
  for (const auto& c : cases) {
    const base::Utf8Sequence s = base::decode_utf8_sequence(c.bytes);
    EXPECT_EQ(s.code_point, c.code_point) << c.bytes;
    EXPECT_EQ(s.length, c.length) << c.bytes;
    EXPECT_EQ(s.valid, c.valid) << c.bytes;
  }
}

TEST(Utf8, EncodesScalarValuesOnly) {
  const struct {
    char32_t c;
    std::string_view bytes;
  } cases[] = {
      {U'a', "a"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {U'\u00E9', "\xC3\xA9"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {U'\u20AC', "\xE2\x82\xAC"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
      {0xD800, ""},  // surrogates are not characters
      {0xDFFF, ""},
      {0x110000, ""},
      {0xFFFFFFFF, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base::utf8_of(c.c), c.bytes) << std::hex << static_cast<unsigned>(c.c);
    EXPECT_EQ(base::is_scalar_value(c.c), !c.bytes.empty());
    std::string appended = "x";
    base::append_utf8(appended, c.c);
    EXPECT_EQ(appended, "x" + std::string(c.bytes));
  }
}

// Every scalar value goes through encoding and decoding unchanged.
TEST(Utf8, EveryScalarValueRoundTrips) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (!base::is_scalar_value(c)) continue;
    const std::string bytes = base::utf8_of(c);
    const base::Utf8Sequence s = base::decode_utf8_sequence(bytes);
    ASSERT_TRUE(s.valid && s.code_point == c && s.length == bytes.size())
        << std::hex << static_cast<unsigned>(c);
  }
}

}  // namespace
