#include "src/main/debug_form.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>

#include "base/utf8.h"

namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

#include "src/main/unicode_tables.inc"

// The ranges must be sorted and disjoint. upper_bound finds the first range starting after c, and
// c lies inside only if the range just before it reaches c.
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

// Grapheme-extending marks are escaped whatever their category; the space is the only character of
// the escaped categories kept as it is.
bool needs_unicode_escape(char32_t c) {
  if (in_ranges(grapheme_extend_ranges, c)) return true;
  return c != U' ' && in_ranges(escaped_category_ranges, c);
}

// The \u{hex} escape into `out`, which has room for "\u{10ffff}"; returns its length.
std::size_t unicode_escape(char32_t c, char (&out)[10]) {
  constexpr char hex_digits[] = "0123456789abcdef";
  std::size_t length = 0;
  out[length++] = '\\';
  out[length++] = 'u';
  out[length++] = '{';
  int shift = 20;
  while (shift > 0 && (c >> shift) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) out[length++] = hex_digits[(c >> shift) & 0xF];
  out[length++] = '}';
  return length;
}

constexpr std::string_view replacement_utf8 = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

void debug_form_pieces(std::string_view utf8_text,
                       const std::function<void(std::string_view piece)>& put) {
  put("\"");
  std::size_t run = 0;  // bytes of the current run of unchanged characters
  // Flushes the run and drops it from the front of utf8_text, so run always measures from the
  // first byte not yet handed over.
  auto end_run = [&] {
    if (run > 0) put(utf8_text.substr(0, run));
    utf8_text.remove_prefix(run);
    run = 0;
  };
  while (run < utf8_text.size()) {
    // One U+FFFD per maximal ill-formed subpart.
    const base::Utf8Sequence d = base::decode_utf8_sequence(utf8_text.substr(run));
    if (const char* escape = short_escape(d.code_point)) {
      end_run();
      put(escape);
    } else if (needs_unicode_escape(d.code_point)) {
      end_run();
      char text[10];
      put(std::string_view(text, unicode_escape(d.code_point, text)));
    } else if (!d.valid) {
      end_run();
      put(replacement_utf8);  // never the bad bytes themselves
    } else {
      run += d.length;
      continue;
    }
    // Only escaped or replaced sequences get here. run is 0 after end_run, so exactly this
    // sequence is removed.
    utf8_text.remove_prefix(d.length);
  }
  end_run();
  put("\"");
}

std::string debug_form(std::string_view utf8_text) {
  std::string out;
  out.reserve(utf8_text.size() + 2);
  debug_form_pieces(utf8_text, [&out](std::string_view piece) { out += piece; });
  return out;
}
