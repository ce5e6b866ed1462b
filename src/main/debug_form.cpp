#include "src/main/debug_form.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>

#include "gui/utf8.h"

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

}  // namespace

std::string debug_form(std::string_view utf8_text) {
  std::string out;
  out.reserve(utf8_text.size() + 2);
  out.push_back('"');
  while (!utf8_text.empty()) {
    // One U+FFFD per maximal ill-formed subpart.
    const gui::Utf8Sequence d = gui::decode_utf8_sequence(utf8_text);
    if (const char* escape = short_escape(d.code_point)) {
      out += escape;
    } else if (needs_unicode_escape(d.code_point)) {
      append_unicode_escape(out, d.code_point);
    } else if (!d.valid) {
      gui::append_utf8(out, gui::replacement_character);  // never the bad bytes themselves
    } else {
      out.append(utf8_text.substr(0, d.length));
    }
    utf8_text.remove_prefix(d.length);
  }
  out.push_back('"');
  return out;
}
