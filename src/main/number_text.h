#pragma once
// The number grammar and the five-decimal form of every number the program shows.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The value of `text` by the number grammar, or none for a non-number.
std::optional<double> parse_number(std::string_view text);

// NaN, inf, -inf, or the exact value rounded to five decimals (ties to even).
std::string five_decimal_text(double value);

// Byte index of the first ',' or the text's length when it holds none.
std::size_t comma_index(std::string_view text);
