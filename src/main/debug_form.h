#pragma once
// The quoted, escaped form in which the "TextBox " line shows a text.
#include <functional>
#include <string>
#include <string_view>

// The text between double quotes, with backslash escapes for quotes, backslashes, tab, CR and
// LF, and \u{hex} for combining marks, controls, format characters, separators other than the
// space, private use, surrogates and code points unassigned in Unicode 13.0.0. Bytes that are
// not valid UTF-8 are read as U+FFFD, one per maximal ill-formed sequence, and show as that.
std::string debug_form(std::string_view utf8_text);

// The same form as pieces, in order: each quote, each escape, and each run of characters
// between them, unchanged, as one piece.
void debug_form_pieces(std::string_view utf8_text,
                       const std::function<void(std::string_view piece)>& put);
