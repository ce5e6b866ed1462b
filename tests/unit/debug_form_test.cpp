#include "src/main/debug_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  std::string text;
  std::string form;  // without the surrounding quotes
};

TEST(DebugForm, ItsIsQuotedWithAnEscapedSingleQuote) {
  EXPECT_EQ(debug_form("it's"), "\x22\x69\x74\x5C\x27\x73\x22");
  EXPECT_EQ(debug_form(""), "\"\"");
  EXPECT_EQ(debug_form("0.0"), "\"0.0\"");
}

TEST(DebugForm, EscapesByTheTableRows) {
  const Case cases[] = {
      {"\"", "\\\""},
      {"\\", "\\\\"},
      {"\t", "\\t"},
      {"\r", "\\r"},
      {"\n", "\\n"},
      {"'", "\\'"},
      {"a b", "a b"},                            // the space is itself
      {"\xc2\xa0", "\\u{a0}"},                   // no-break space, Zs
      {"e\xcc\x81", "e\\u{301}"},                // combining acute, Grapheme_Extend
      {"\xc3\xa9", "\xc3\xa9"},                  // é itself
      {std::string("\0", 1), "\\u{0}"},          // Cc
      {"\x7f", "\\u{7f}"},                       // DEL, Cc
      {"\x1b", "\\u{1b}"},                       // escape, Cc
      {"\xc2\x85", "\\u{85}"},                   // NEXT LINE, Cc
      {"\xe2\x80\x8b", "\\u{200b}"},             // zero width space, Cf
      {"\xe2\x80\x8d", "\\u{200d}"},             // ZWJ: Grapheme_Extend and Cf
      {"\xef\xbb\xbf", "\\u{feff}"},             // BOM, Cf
      {"\xe2\x80\xa8", "\\u{2028}"},             // Zl
      {"\xe2\x80\xa9", "\\u{2029}"},             // Zp
      {"\xe3\x80\x80", "\\u{3000}"},             // ideographic space, Zs
      {"\xee\x80\x80", "\\u{e000}"},             // private use, Co
      {"\xf4\x8f\xbf\xbd", "\\u{10fffd}"},       // private use, Co
      {"\xf0\x9f\xab\xa0", "\\u{1fae0}"},        // unassigned in 13.0.0, Cn
      {"\xe0\xa1\xb0", "\\u{870}"},              // unassigned in 13.0.0, Cn
      {"\xef\xbf\xbf", "\\u{ffff}"},             // noncharacter, Cn
      {"\xf0\x9f\xa5\xb2", "\xf0\x9f\xa5\xb2"},  // U+1F972, new in 13.0.0, itself
      {"\xef\xb8\x8f", "\\u{fe0f}"},             // variation selector, Grapheme_Extend
      {"\xf0\x9f\x8f\xbb", "\xf0\x9f\x8f\xbb"},  // skin tone modifier: Sk, not Grapheme_Extend
      {"\xe0\xa4\xbf", "\xe0\xa4\xbf"},          // Devanagari vowel sign I: Mc, itself
      {"\xe2\x80\x8b\xe2\x80\x8b", "\\u{200b}\\u{200b}"},
      {"1\t2\"3", "1\\t2\\\"3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(debug_form(c.text), "\"" + c.form + "\"") << c.form;
  }
}

// Text is valid UTF-8 by contract; ill-formed bytes still never crash and are never copied:
// each maximal ill-formed sequence shows as one U+FFFD.
TEST(DebugForm, IllFormedBytesShowAsReplacementCharacters) {
  const std::string r = "\xef\xbf\xbd";
  const Case cases[] = {
      {"\xff", r},
      {"a\x80z", "a" + r + "z"},
      {"\xc3", r},      // cut short at the end
      {"\xe2\x82", r},  // cut short at the end
      {"\xe2\x82z", r + "z"},
      {"\xc0\xaf", r + r},                  // overlong
      {"\xe0\x80\xaf", r + r + r},          // overlong
      {"\xed\xa0\x80", r + r + r},          // surrogate U+D800
      {"\xf4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
      {"\xf0\x9f\xab", r},
      {r, r},  // a real U+FFFD is itself
  };
  for (const Case& c : cases) {
    EXPECT_EQ(debug_form(c.text), "\"" + c.form + "\"");
  }
}

// The line writer gets the form in pieces: quotes, escapes and the unchanged runs between.
TEST(DebugForm, PiecesAreTheQuotesTheEscapesAndTheRunsBetween) {
  struct PiecesCase {
    std::string text;
    std::vector<std::string> pieces;
  };
  const PiecesCase cases[] = {
      {"", {"\"", "\""}},
      {"0.0", {"\"", "0.0", "\""}},
      {"\xc3\xa9t\xc3\xa9 d'\xc3\xa9t\xc3\xa9",
       {"\"", "\xc3\xa9t\xc3\xa9 d", "\\'", "\xc3\xa9t\xc3\xa9", "\""}},
      {"\t\t1\xc2\xa0"
       "2",
       {"\"", "\\t", "\\t", "1", "\\u{a0}", "2", "\""}},
      {"a\xffz", {"\"", "a", "\xef\xbf\xbd", "z", "\""}},
  };
  for (const PiecesCase& c : cases) {
    std::vector<std::string> pieces;
    debug_form_pieces(c.text, [&](std::string_view piece) { pieces.emplace_back(piece); });
    EXPECT_EQ(pieces, c.pieces) << c.text;
  }
}

}  // namespace
