// Number text: any bytes as a text for parse_number and comma_index, and any double for
// five_decimal_text. glibc's strtod and printf serve as independent references: both are
// correctly rounded, so a parsed numeral has strtod's value to the bit and the five-decimal
// digits are printf's "%.5f" of the magnitude.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "src/main/number_text.h"

namespace {

bool same_bits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// What the index means: no comma before it, and a comma at it unless it is the length.
void check_comma_index(std::string_view text) {
  const std::size_t index = comma_index(text);
  FUZZ_CHECK(index <= text.size());
  FUZZ_CHECK(text.substr(0, index).find(',') == std::string_view::npos);
  FUZZ_CHECK(index == text.size() || text[index] == ',');
}

// Digits from the first non-zero one to the last non-zero one of the part before any exponent.
std::size_t significant_digits(std::string_view numeral) {
  const std::string_view mantissa = numeral.substr(0, numeral.find_first_of("eE"));
  std::size_t first = std::string_view::npos;
  std::size_t last = 0;
  std::size_t count = 0;  // digits seen so far
  for (char c : mantissa) {
    if (!is_digit(c)) continue;
    if (c != '0') {
      if (first == std::string_view::npos) first = count;
      last = count;
    }
    ++count;
  }
  return first == std::string_view::npos ? 0 : last - first + 1;
}

void check_parse(std::string_view text, std::optional<double> value) {
  std::string_view word = text;
  const bool minus = !word.empty() && word.front() == '-';
  if (!word.empty() && (word.front() == '+' || word.front() == '-')) word.remove_prefix(1);
  if (word == "inf") {
    FUZZ_CHECK(value && std::isinf(*value) && std::signbit(*value) == minus);
    return;
  }
  if (word == "NaN") {
    FUZZ_CHECK(value && std::isnan(*value) && std::signbit(*value) == minus);
    return;
  }
  // Every other number is made of these bytes alone; over them the grammar is C's decimal one.
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) {
    FUZZ_CHECK(!value);
    return;
  }
  const std::string copy(text);
  char* end = nullptr;
  const double reference = std::strtod(copy.c_str(), &end);
  const bool whole = end == copy.c_str() + copy.size();
  if (!whole) {
    FUZZ_CHECK(!value);
  } else if (value) {
    FUZZ_CHECK(same_bits(*value, reference));
  } else {
    // Only the precision limit rejects a numeral, and only one of 17 or more digits.
    FUZZ_CHECK(significant_digits(text) >= 17);
  }
}

bool is_five_decimal_form(std::string_view t) {
  if (!t.empty() && t.front() == '-') t.remove_prefix(1);
  const std::size_t point = t.find('.');
  if (point == std::string_view::npos || point == 0 || t.size() - point - 1 != 5) return false;
  if (point > 1 && t.front() == '0') return false;  // no leading zeros
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (i != point && !is_digit(t[i])) return false;
  }
  return true;
}

void check_five_decimal(double value) {
  const std::string text = five_decimal_text(value);
  if (std::isnan(value)) {
    FUZZ_CHECK(text == "NaN");
  } else if (std::isinf(value)) {
    FUZZ_CHECK(text == (value < 0 ? "-inf" : "inf"));
  } else if (value == 0) {
    FUZZ_CHECK(text == "0.00000");
  } else {
    FUZZ_CHECK(is_five_decimal_form(text));
    FUZZ_CHECK(text.size() <= 316);
    FUZZ_CHECK((text.front() == '-') == std::signbit(value));
    char reference[400];
    std::snprintf(reference, sizeof reference, "%.5f", std::fabs(value));
    FUZZ_CHECK(text.substr(text.front() == '-' ? 1 : 0) == reference);
  }
  // The form is a number, and the value it reads back as has the same form; only a negative
  // value that rounds to zero reads back as zero and loses its sign.
  const std::optional<double> again = parse_number(text);
  FUZZ_CHECK(again.has_value());
  const std::string text_again = five_decimal_text(*again);
  FUZZ_CHECK(text_again == (text == "-0.00000" ? "0.00000" : text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_comma_index(text);
  const std::optional<double> value = parse_number(text);
  check_parse(text, value);
  if (value) check_five_decimal(*value);
  // The first eight bytes as the bits of a double: subnormals, huge values, NaN payloads.
  if (size >= sizeof(double)) {
    double bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    check_five_decimal(bits);
  }
  return 0;
}
