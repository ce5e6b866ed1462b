#pragma once
// UTF-8 checks and encoding for texts that come from outside (command line, typed keys).
#include <string>
#include <string_view>

#include "gui/utf8.h"

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
using gui::is_valid_utf8;

// A Unicode scalar value (not a surrogate, at most U+10FFFF).
using gui::is_scalar_value;

// The UTF-8 form of a scalar value; empty for anything else.
using gui::utf8_of;

// `bytes` as printable text: valid UTF-8 sequences kept, every other byte as \xNN.
std::string escaped_bytes(std::string_view bytes);
