// The Windows command line split into its items, UTF-16 to and from UTF-8, and the
// console's chunks of at most 4096 bytes of text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/utf8.h"
#include "src/main/console_chunks.h"
#include "src/main/utf16.h"
#include "src/main/windows_command_line.h"

namespace {

// Printable form of UTF-16 text for failure messages.
std::string shown(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[10];
      std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
      out += hex;
    }
  }
  return out;
}

std::string shown(const std::vector<std::u16string>& items) {
  std::string out = "[";
  for (const auto& item : items) out += "<" + shown(item) + ">";
  return out + "]";
}

TEST(WindowsCommandLine, SplitsByTheRuntimeRules) {
  using Items = std::vector<std::u16string>;
  const struct {
    std::u16string_view line;
    Items items;
  } cases[] = {
      {u"", {}},
      {u"q", {u"q"}},
      {u"q cos 45", {u"q", u"cos", u"45"}},
      {u"q \t cos\t\t45  \t", {u"q", u"cos", u"45"}},
      {u" cos", {u"", u"cos"}},
      // The program: quoted up to the next quote, else up to a blank; no escapes.
      {u"\"C:\\Program Files\\q.exe\" cos", {u"C:\\Program Files\\q.exe", u"cos"}},
      {u"\"C:\\q\\\" cos", {u"C:\\q\\", u"cos"}},
      {u"C:\\q\\\"x\" cos", {u"C:\\q\\\"x\"", u"cos"}},
      {u"\"q\"cos 45", {u"q", u"cos", u"45"}},
      {u"\"C:\\my q", {u"C:\\my q"}},
      // Quotes group, blanks included, and vanish.
      {u"q \"1.0, 2.0\"", {u"q", u"1.0, 2.0"}},
      {u"q \" sin\"", {u"q", u" sin"}},
      {u"q \"\" \"\"", {u"q", u"", u""}},
      {u"q a\"b c\"d e", {u"q", u"ab cd", u"e"}},
      {u"q a\"\"b", {u"q", u"ab"}},
      {u"q \"open to the end", {u"q", u"open to the end"}},
      // Backslashes: literal unless before a quote.
      {u"q a\\\\b c\\", {u"q", u"a\\\\b", u"c\\"}},
      {u"q a\\\"b", {u"q", u"a\"b"}},
      {u"q a\\\\\"b c\"", {u"q", u"a\\b c"}},
      {u"q a\\\\\\\"b", {u"q", u"a\\\"b"}},
      {u"q a\\\\\\\\\"b c\"", {u"q", u"a\\\\b c"}},
      {u"q \"a\\\\\" b", {u"q", u"a\\", u"b"}},
      {u"q \"a\\\" b\"", {u"q", u"a\" b"}},
      // "" inside a quoted run: a literal quote, and the run goes on.
      {u"q \"a\"\"b c\" d", {u"q", u"a\"b c", u"d"}},
      {u"q \"\"\"\"", {u"q", u"\""}},
      {u"q \"\"\"a b\"\"\"", {u"q", u"\"a b\""}},
      // Other characters pass unchanged, surrogate pairs and lone surrogates alike.
      {u"q \u00e9 \U0001F600 \xD800", {u"q", u"\u00e9", u"\U0001F600", u"\xD800"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown(split_command_line(c.line)), shown(c.items)) << shown(c.line);
  }
}

TEST(WindowsCommandLine, ConvertsEveryArgumentToUtf8) {
  const auto converted = utf8_arguments({u"C:\\q.exe", u"\u00e9\u20ac", u"\U0001F600x", u""});
  ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(converted));
  EXPECT_EQ(
      std::get<std::vector<std::string>>(converted),
      (std::vector<std::string>{"C:\\q.exe", "\xC3\xA9\xE2\x82\xAC", "\xF0\x9F\x98\x80x", ""}));
}

TEST(WindowsCommandLine, NamesTheArgumentAndUnitOfALoneSurrogate) {
  const struct {
    std::vector<std::u16string> items;
    std::size_t argument, position;
    char16_t unit;
  } cases[] = {
      {{u"q", u"ab\xD800"}, 1, 2, 0xD800},          // high at the end
      {{u"q", u"a\xD83Dx"}, 1, 1, 0xD83D},          // high before no low
      {{u"q", u"ok", u"\xDE00"}, 2, 0, 0xDE00},     // low alone
      {{u"q", u"\xDE00\xD83D"}, 1, 0, 0xDE00},      // the pair reversed
      {{u"\xDBFF", u"\xD800"}, 0, 0, 0xDBFF},       // the program first
      {{u"q", u"\U0001F600\xDC00"}, 1, 2, 0xDC00},  // a low after a whole pair
  };
  for (const auto& c : cases) {
    const auto converted = utf8_arguments(c.items);
    ASSERT_TRUE(std::holds_alternative<InvalidArgument>(converted)) << shown(c.items);
    const InvalidArgument invalid = std::get<InvalidArgument>(converted);
    EXPECT_EQ(invalid.argument, c.argument) << shown(c.items);
    EXPECT_EQ(invalid.position, c.position) << shown(c.items);
    EXPECT_EQ(invalid.unit, c.unit) << shown(c.items);
  }
  EXPECT_EQ(describe(InvalidArgument{2, 5, 0xDC01}),
            "command-line argument 2 is not valid Unicode: lone surrogate U+DC01 at UTF-16 code "
            "unit 5");
}

TEST(Utf16, FromUtf8ReplacesEachIllFormedSubpart) {
  const struct {
    std::string_view utf8;
    std::u16string_view utf16;
  } cases[] = {
      {"", u""},
      {"sin( 1.00000 ) = 0.01745\n", u"sin( 1.00000 ) = 0.01745\n"},
      {"\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBD", u"\u00e9\u20ac\uFFFD"},
      {"\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", u"\U0001F600\U0010FFFF"},
      {"a\xFF"
       "b",
       u"a\uFFFDb"},
      {"\xE2\x82z", u"\uFFFDz"},                // cut short: one replacement
      {"\xF0\x9F\x98", u"\uFFFD"},              // cut short at the end
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong: each byte
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(shown(utf16_from_utf8(c.utf8)), shown(c.utf16)) << c.utf8;
}

TEST(Utf16, RoundTripsValidText) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF";
  const auto back = utf8_from_utf16(utf16_from_utf8(text));
  ASSERT_TRUE(std::holds_alternative<std::string>(back));
  EXPECT_EQ(std::get<std::string>(back), text);
}

TEST(ConsoleChunks, CutAt4096BytesBetweenCharacters) {
  const std::string a4092(4092, 'a');
  const struct {
    std::string name;
    std::string text;
    std::vector<std::u16string> chunks;
  } cases[] = {
      {"empty", "", {}},
      {"a line", "x = 1\n", {u"x = 1\n"}},
      {"4096 bytes", std::string(4096, 'a'), {std::u16string(4096, u'a')}},
      {"4097 bytes", std::string(4097, 'a'), {std::u16string(4096, u'a'), u"a"}},
      {"4-byte character ending at 4096",
       a4092 + "\xF0\x9F\x98\x80",
       {std::u16string(4092, u'a') + u"\U0001F600"}},
      {"4-byte character across 4096",
       a4092 + "a\xF0\x9F\x98\x80z",
       {std::u16string(4093, u'a'), u"\U0001F600z"}},
      {"2-byte character across 4096",
       a4092 + "aaa\xC3\xA9",
       {std::u16string(4095, u'a'), u"\u00e9"}},
      {"ill-formed subpart across 4096",
       a4092 + "aaa\xE2\x82z",
       {std::u16string(4095, u'a'), u"\uFFFDz"}},
      {"lone bytes at 4096",
       a4092 + "aaa\xFF\xFE",
       {std::u16string(4095, u'a') + u"\uFFFD", u"\uFFFD"}},
  };
  for (const auto& c : cases) {
    const std::vector<std::u16string> chunks = console_chunks(c.text);
    ASSERT_EQ(chunks.size(), c.chunks.size()) << c.name;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      EXPECT_TRUE(chunks[i] == c.chunks[i])
          << c.name << ", chunk " << i << " of " << chunks[i].size() << " units";
    }
  }
}

// The console write hands over one chunk per call and reports the bytes of our text it
// took, which differ from the UTF-16 units it wrote.
TEST(ConsoleChunks, NextChunkCountsTheBytesOfTheTextItTook) {
  const std::string euro = "\xE2\x82\xAC";
  const struct {
    std::string name;
    std::string text;
    std::size_t bytes;
    std::size_t units;
  } cases[] = {
      {"empty", "", 0, 0},
      {"short line", euro + "1\n", 5, 3},
      {"three-byte characters up to the limit", euro + std::string(4093, 'a') + "\xC3\xA9", 4096,
       4094},
      {"pair in UTF-16", "\xF0\x9F\x98\x80" + std::string(4095, 'a'), 4096, 4094},
      {"ill-formed bytes", "\xFF\xE2\x82" + std::string(4095, 'a'), 4096, 4095},
  };
  for (const auto& c : cases) {
    const ConsoleChunk chunk = next_console_chunk(c.text);
    EXPECT_EQ(chunk.bytes, c.bytes) << c.name;
    EXPECT_EQ(chunk.text.size(), c.units) << c.name;
  }
}

TEST(ConsoleChunks, FillEachChunkAsFarAsTheNextCharacterAllows) {
  // Characters of 1 to 4 bytes in an uneven cycle, so the cuts fall at every offset.
  const std::string_view characters[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
  std::string text;
  for (std::size_t i = 0; text.size() < 3 * console_chunk_bytes + 7; ++i) {
    text += characters[i % 4];
    if (i % 7 == 0) text += characters[(i / 7) % 4];
  }
  const std::vector<std::u16string> chunks = console_chunks(text);
  ASSERT_EQ(chunks.size(), 4u);
  std::size_t offset = 0;
  for (const std::u16string& chunk : chunks) {
    const auto utf8 = utf8_from_utf16(chunk);
    ASSERT_TRUE(std::holds_alternative<std::string>(utf8));  // no pair was cut
    const std::string& bytes = std::get<std::string>(utf8);
    EXPECT_EQ(bytes, text.substr(offset, bytes.size()));
    EXPECT_LE(bytes.size(), console_chunk_bytes);
    offset += bytes.size();
    if (offset < text.size()) {
      const std::size_t next =
          base::decode_utf8_sequence(std::string_view(text).substr(offset)).length;
      EXPECT_GT(bytes.size() + next, console_chunk_bytes) << "the next character would fit";
    }
  }
  EXPECT_EQ(offset, text.size());
}

}  // namespace
