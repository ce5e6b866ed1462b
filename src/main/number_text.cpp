#include "src/main/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The digits of a numeral as the grammar found them; the point sits after `integer`.
struct Numeral {
  std::string_view integer;
  std::string_view fraction;
  bool exponent_negative = false;
  std::string_view exponent;  // digits only, leading zeros included
};

// Matches the whole of `text` (sign already taken off) against the numeral grammar.
std::optional<Numeral> match_numeral(std::string_view text) {
  Numeral numeral;
  std::size_t i = 0;
  auto digit_run = [&] {
    std::size_t start = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    return text.substr(start, i - start);
  };
  numeral.integer = digit_run();
  if (i < text.size() && text[i] == '.') {
    ++i;
    numeral.fraction = digit_run();
  }
  if (numeral.integer.empty() && numeral.fraction.empty()) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      numeral.exponent_negative = text[i] == '-';
      ++i;
    }
    numeral.exponent = digit_run();
    if (numeral.exponent.empty()) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  return numeral;
}

// The magnitude of a numeral by the value rules, or none when the precision limit rejects it.
std::optional<double> numeral_magnitude(const Numeral& numeral) {
  // Positions count over integer digits then fraction digits, as one run.
  auto digit_at = [&](std::size_t k) {
    return k < numeral.integer.size() ? numeral.integer[k]
                                      : numeral.fraction[k - numeral.integer.size()];
  };
  const std::size_t digit_count = numeral.integer.size() + numeral.fraction.size();
  std::size_t first = 0;
  while (first < digit_count && digit_at(first) == '0') ++first;
  if (first == digit_count) return 0.0;
  std::size_t last = digit_count - 1;
  while (digit_at(last) == '0') --last;

  std::string_view exponent_digits = numeral.exponent;
  while (!exponent_digits.empty() && exponent_digits.front() == '0') {
    exponent_digits.remove_prefix(1);
  }
  if (exponent_digits.size() >= 18) return numeral.exponent_negative ? 0.0 : infinity;
  std::int64_t exponent = 0;
  for (char c : exponent_digits) exponent = exponent * 10 + (c - '0');
  if (numeral.exponent_negative) exponent = -exponent;

  // Below 10^17 for the exponent and below 2^62 for the text's length: no overflow here.
  const auto n = static_cast<std::int64_t>(last - first + 1);
  const std::int64_t e = static_cast<std::int64_t>(numeral.integer.size()) - 1 -
                         static_cast<std::int64_t>(last) + exponent;
  const std::int64_t m = n + e;
  if (m > 310) return infinity;
  if (m < -326) return 0.0;
  if (e < 0 && n + -e >= 359) return std::nullopt;

  // Here n < 359 and -359 < e < 310, so the significant digits with their exponent make a
  // short text however many zeros the numeral carried.
  char normalised[400];
  char* end = normalised;
  for (std::size_t k = first; k <= last; ++k) *end++ = digit_at(k);
  *end++ = 'e';
  end = std::to_chars(end, normalised + sizeof normalised, e).ptr;

  double magnitude = 0;
  auto [ptr, ec] = std::from_chars(normalised, end, magnitude);
  // from_chars leaves the value alone when the result overflows or underflows.
  if (ec == std::errc::result_out_of_range) return m > 0 ? infinity : 0.0;
  if (ec != std::errc() || ptr != end) return std::nullopt;  // cannot happen for this text
  return magnitude;
}

}  // namespace

std::optional<double> parse_number(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::optional<double> magnitude;
  if (text == "inf") {
    magnitude = infinity;
  } else if (text == "NaN") {
    magnitude = std::numeric_limits<double>::quiet_NaN();
  } else if (std::optional<Numeral> numeral = match_numeral(text)) {
    magnitude = numeral_magnitude(*numeral);
  }
  if (!magnitude) return std::nullopt;
  return negative ? std::copysign(*magnitude, -1.0) : *magnitude;
}

std::string five_decimal_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return "0.00000";
  // to_chars works from the exact binary value and rounds exact ties to even; the sign is ours,
  // so a negative value that rounds to zero keeps its "-".
  char digits[320];  // 309 integer digits, the point and five decimals at most
  auto [ptr, ec] =
      std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed, 5);
  std::string text;
  if (ec != std::errc()) return text;  // cannot happen: the buffer fits the largest value
  text.reserve(static_cast<std::size_t>(ptr - digits) + 1);
  if (std::signbit(value)) text.push_back('-');
  text.append(digits, ptr);
  return text;
}

std::size_t comma_index(std::string_view text) {
  std::size_t index = text.find(',');
  return index == std::string_view::npos ? text.size() : index;
}
