#include "src/main/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest_subnormal = std::numeric_limits<double>::denorm_min();

std::uint64_t bits(double x) {
  return std::bit_cast<std::uint64_t>(x);
}

std::string repeated(char c, std::size_t count) {
  return std::string(count, c);
}

TEST(ParseNumber, RejectsNonNumbers) {
  const std::string rejected[] = {
      "",
      " 1",
      "1 ",
      "1 0",
      "\t1",
      "1\n",
      "1,5",
      "1e",
      "1e+",
      "1e-",
      "e5",
      "E5",
      ".",
      ".e1",
      "+",
      "-",
      "--1",
      "+-1",
      "-+1",
      "1.5.2",
      "1e5.5",
      "1e5e5",
      "1_000",
      "1'000",
      "0x10",
      "1f",
      "1d",
      "nan",
      "Inf",
      "INF",
      "infinity",
      "Infinity",
      "-nan",
      "inf5",
      "NaN1",
      "+-inf",
      "\xd9\xa1",  // ARABIC-INDIC DIGIT ONE
      std::string("1\0", 2),
      "0." + repeated('3', 180),
      "12345678901234567e-342",
  };
  for (const std::string& text : rejected) {
    EXPECT_EQ(parse_number(text), std::nullopt) << '"' << text << '"';
  }
}

struct ValueCase {
  std::string text;
  double value;  // compared bit for bit
};

TEST(ParseNumber, ValuesToTheBit) {
  const ValueCase cases[] = {
      {"+1", 1},
      {"-0", -0.0},
      {"-0.000", -0.0},
      {"+0", 0.0},
      {"0", 0.0},
      {"1e3", 1000},
      {"1E-2", 0.01},
      {".5", 0.5},
      {"5.", 5},
      {"5.e3", 5000},
      {"2.5E-3", 0.0025},
      {"007", 7},
      {"100.50", 100.5},
      {"1e+3", 1000},
      {"inf", inf},
      {"+inf", inf},
      {"-inf", -inf},
      {"9007199254740993", 9007199254740992.0},  // tie, kept even
      {"9007199254740995", 9007199254740996.0},  // tie, rounded up to even
      {"1e309", inf},
      {"1e999999999999999999", inf},
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"-1e400", -inf},
      {"1e-999999999999999999", 0.0},
      {"0e999999999999999999", 0.0},
      {"-0e-999999999999999999999", -0.0},
      {"1e0000000000000000005", 1e5},
      {"1e99999999999999999", inf},   // 17 digits: rule of the magnitude class
      {"1e-99999999999999999", 0.0},  // likewise
      {"1.7976931348623157e308", largest},
      {"1.7976931348623158e308", largest},
      {"1.7976931348623159e308", inf},
      {"-1.7976931348623159e308", -inf},
      {"4.9406564584124654e-324", smallest_subnormal},
      {"3e-324", smallest_subnormal},
      {"2e-324", 0.0},
      {"-2e-324", -0.0},
      {"2.2250738585072011e-308", 2.225073858507201e-308},  // largest subnormal
      {"0." + repeated('3', 179), 1.0 / 3},
      {repeated('0', 100000) + "1", 1},
      // M far below -326: zero before the precision limit is looked at.
      {repeated('0', 100000) + "." + repeated('0', 100000) + "25", 0.0},
      {"1" + repeated('0', 308), 1e308},
      {"1" + repeated('0', 309), inf},
      {"0." + repeated('0', 323) + "2", 0.0},
      {"0." + repeated('0', 323) + "3", smallest_subnormal},
      {"123" + repeated('0', 200) + "e-200", 123},
  };
  for (const ValueCase& c : cases) {
    std::optional<double> value = parse_number(c.text);
    ASSERT_TRUE(value.has_value()) << c.text.substr(0, 60);
    EXPECT_EQ(bits(*value), bits(c.value)) << c.text.substr(0, 60) << " gave " << *value;
  }
}

TEST(ParseNumber, NaNKeepsTheSignOfItsText) {
  for (const char* text : {"NaN", "+NaN", "-NaN"}) {
    std::optional<double> value = parse_number(text);
    ASSERT_TRUE(value.has_value()) << text;
    EXPECT_TRUE(std::isnan(*value)) << text;
    EXPECT_EQ(std::signbit(*value), text[0] == '-') << text;
  }
}

// The cut-offs of the magnitude class come before the precision limit, which therefore never
// rejects what lies beyond them, while it does reject just inside.
TEST(ParseNumber, PrecisionLimitOnlyInsideTheMagnitudeCutOffs) {
  const std::string digits17 = "12345678901234567";
  EXPECT_EQ(parse_number(digits17 + "e-342"), std::nullopt);  // n + p = 17 + 342 = 359
  // n + p = 358: parsed, and far below the smallest subnormal, so zero.
  std::optional<double> inside = parse_number(digits17 + "e-341");
  ASSERT_TRUE(inside.has_value());
  EXPECT_EQ(bits(*inside), bits(0.0));
  // M = -327: zero by the cut-off, although n + p = 361.
  std::optional<double> beyond = parse_number(digits17 + "e-344");
  ASSERT_TRUE(beyond.has_value());
  EXPECT_EQ(bits(*beyond), bits(0.0));
  // Inner zeros count: n + p = 180 + 178 = 358 still parses, 180 + 179 = 359 does not.
  EXPECT_TRUE(parse_number("11." + repeated('0', 177) + "1").has_value());
  EXPECT_FALSE(parse_number("1." + repeated('0', 178) + "1").has_value());
  // Trailing zeros are no significant digits.
  EXPECT_TRUE(parse_number("1." + repeated('0', 1000)).has_value());
  // Positive powers never hit the limit.
  EXPECT_TRUE(parse_number(repeated('7', 300)).has_value());
}

TEST(CommaIndex, FirstCommaOrLength) {
  EXPECT_EQ(comma_index(""), 0u);
  EXPECT_EQ(comma_index("1.0"), 3u);
  EXPECT_EQ(comma_index("1.0,0.0"), 3u);
  EXPECT_EQ(comma_index(",,"), 0u);
  EXPECT_EQ(comma_index("\xc3\xa9,1"), 2u);
}

struct FormCase {
  double value;
  const char* text;
};

TEST(FiveDecimalText, Forms) {
  const FormCase cases[] = {
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {inf, "inf"},
      {-inf, "-inf"},
      {0.0, "0.00000"},
      {-0.0, "0.00000"},
      {1, "1.00000"},
      {1000, "1000.00000"},
      {0.01, "0.01000"},
      {0.015625, "0.01562"},
      {0.046875, "0.04688"},
      {1.000005, "1.00001"},
      {12.345675, "12.34567"},
      {0.123455, "0.12345"},
      {0.123465, "0.12347"},
      {0.000005, "0.00001"},
      {0.999999, "1.00000"},
      {99999.999996, "100000.00000"},
      {0.999995, "0.99999"},
      {-0.000001, "-0.00000"},
      {-0.000006, "-0.00001"},
      {-90, "-90.00000"},
      {smallest_subnormal, "0.00000"},
      {-smallest_subnormal, "-0.00000"},
      {9007199254740992.0, "9007199254740992.00000"},
      {16331239353195370.0, "16331239353195370.00000"},
      {1e23, "99999999999999991611392.00000"},
  };
  for (const FormCase& c : cases) {
    EXPECT_EQ(five_decimal_text(c.value), c.text) << c.value;
  }
}

TEST(FiveDecimalText, LargestValueHasEveryDigit) {
  const std::string largest_digits =
      "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558"
      "632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245"
      "490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168"
      "738177180919299881250404026184124858368";
  ASSERT_EQ(largest_digits.size(), 309u);
  EXPECT_EQ(five_decimal_text(largest), largest_digits + ".00000");
  const std::string negative = five_decimal_text(-largest);
  EXPECT_EQ(negative, "-" + largest_digits + ".00000");
  EXPECT_EQ(negative.size(), 316u);
}

// Random finite non-zero values against glibc's %.5f, which is exact and rounds ties to even.
TEST(FiveDecimalText, AgreesWithPrintf) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> mantissa(1.0, 2.0);
  std::uniform_int_distribution<int> small_power(-30, 60);
  std::uniform_int_distribution<int> coin(0, 1);
  char expected[400];
  int compared = 0;
  for (int i = 0; i < 200000; ++i) {
    double x;
    if (i % 2 == 0) {
      x = std::bit_cast<double>(random());  // every exponent, mostly huge or tiny
    } else {
      x = std::ldexp(mantissa(random), small_power(random));
      if (i % 6 == 1) x = std::round(x * 64) / 64;  // multiples of 1/64: exact ties
      if (coin(random)) x = -x;
    }
    if (!std::isfinite(x) || x == 0) continue;
    std::snprintf(expected, sizeof expected, "%.5f", x);
    ++compared;
    if (five_decimal_text(x) != expected) {
      ADD_FAILURE() << "first mismatch for " << std::hexfloat << x << ": " << five_decimal_text(x)
                    << " instead of " << expected;
      break;
    }
  }
  EXPECT_GE(compared, 100000);
}

// A random text inside the grammar, with n + p < 359 whenever e < 0.
std::string random_numeral(std::mt19937_64& random) {
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  auto digits = [&](int count) {
    std::string s;
    for (int k = 0; k < count; ++k) s.push_back(static_cast<char>('0' + pick(0, 9)));
    return s;
  };
  for (;;) {
    std::string text;
    if (pick(0, 3) == 0) text.push_back(pick(0, 1) ? '-' : '+');
    // Lengths weighted to the ranges where rounding is hard: around 17 to 20 digits.
    const int length_kind = pick(0, 3);
    const int integer_count = length_kind == 0 ? pick(0, 3) : pick(0, length_kind == 3 ? 40 : 20);
    const int fraction_count = length_kind == 0 ? pick(0, 3) : pick(0, length_kind == 3 ? 300 : 20);
    if (integer_count + fraction_count == 0) continue;
    std::string integer = digits(integer_count);
    if (pick(0, 4) == 0) integer = repeated('0', static_cast<std::size_t>(pick(1, 5))) + integer;
    text += integer;
    const bool point = fraction_count > 0 || pick(0, 3) == 0;
    if (point) text += "." + digits(fraction_count);
    if (integer.empty() && fraction_count == 0) continue;
    int exponent = 0;
    if (pick(0, 1)) {
      exponent = pick(-340, 320);
      text.push_back(pick(0, 1) ? 'e' : 'E');
      if (exponent < 0) {
        text.push_back('-');
      } else if (pick(0, 1)) {
        text.push_back('+');
      }
      text += std::to_string(std::abs(exponent));
    }
    // n and e of this text, to keep inside the precision limit.
    const std::string all =
        integer + (point ? text.substr(text.find('.') + 1, fraction_count) : "");
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) return text;
    const std::size_t last = all.find_last_not_of('0');
    const long n = static_cast<long>(last - first + 1);
    const long e = static_cast<long>(integer.size()) - 1 - static_cast<long>(last) + exponent;
    if (e < 0 && n - e >= 359) continue;
    return text;
  }
}

// Exact midpoints between neighbouring large doubles: integers whose exact decimal form has no
// fraction, so the precision limit does not apply, and the rounding must go to even.
std::string random_midpoint(std::mt19937_64& random) {
  std::uniform_int_distribution<int> power(53, 1023);
  std::uniform_int_distribution<std::uint64_t> significand(1ull << 52, (1ull << 53) - 2);
  double low = std::ldexp(static_cast<double>(significand(random)), power(random) - 52);
  double high = std::nextafter(low, inf);
  // low + ulp / 2, written out exactly: the digits of low and of high average exactly.
  char low_text[400], high_text[400];
  std::snprintf(low_text, sizeof low_text, "%.0f", low);
  std::snprintf(high_text, sizeof high_text, "%.0f", high);
  // Add the two decimal strings, then halve.
  std::string a = low_text, b = high_text;
  while (a.size() < b.size()) a.insert(a.begin(), '0');
  std::string sum(a.size() + 1, '0');
  int carry = 0;
  for (std::size_t k = a.size(); k-- > 0;) {
    int d = (a[k] - '0') + (b[k] - '0') + carry;
    sum[k + 1] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  sum[0] = static_cast<char>('0' + carry);
  std::string half;  // the ulp is at least 2, so the sum is even
  int rest = 0;
  for (char c : sum) {
    int d = rest * 10 + (c - '0');
    half.push_back(static_cast<char>('0' + d / 2));
    rest = d % 2;
  }
  return half;
}

TEST(ParseNumber, AgreesWithStrtod) {
  std::mt19937_64 random(7041977);
  for (int i = 0; i < 150000; ++i) {
    const std::string text = i % 5 == 4 ? random_midpoint(random) : random_numeral(random);
    const double expected = std::strtod(text.c_str(), nullptr);
    const std::optional<double> value = parse_number(text);
    if (!value || bits(*value) != bits(expected)) {
      ADD_FAILURE() << "first mismatch for " << text << ": "
                    << (value ? std::to_string(*value) : std::string("rejected")) << " instead of "
                    << expected;
      break;
    }
  }
}

}  // namespace
