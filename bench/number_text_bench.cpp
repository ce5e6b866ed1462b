// parse_number against std::from_chars and strtod on the same texts; five_decimal_text against
// std::to_chars(fixed, 5) and snprintf("%.5f") on the same values.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "src/main/number_text.h"

namespace {

// Short texts as typed into the calculator, and full-precision ones.
std::vector<std::string> texts(bool full_precision) {
  // The seed is fixed, so every run and every parser sees the same 1024 texts.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> pick(-1000, 1000);
  std::vector<std::string> out;
  char buffer[64];
  for (int i = 0; i < 1024; ++i) {
    // %.3f gives short texts such as -123.456. %.17g gives up to 17 significant digits, enough to
    // round-trip a double.
    std::snprintf(buffer, sizeof buffer, full_precision ? "%.17g" : "%.3f", pick(random));
    out.emplace_back(buffer);
  }
  return out;
}

// A seed separate from the one for texts; the formatters share these 1024 values.
std::vector<double> values(double low, double high) {
  std::mt19937_64 random(9);
  std::uniform_real_distribution<double> pick(low, high);
  std::vector<double> out(1024);
  for (double& v : out) v = pick(random);
  return out;
}

void parse_with_parse_number(benchmark::State& state, bool full) {
  const std::vector<std::string> in = texts(full);
  std::size_t i = 0;
  // i++ & 1023 cycles through the 1024 entries without a division. This only holds while the
  // vectors keep exactly 1024 entries.
  for (auto _ : state) benchmark::DoNotOptimize(parse_number(in[i++ & 1023]));
}

void parse_with_from_chars(benchmark::State& state, bool full) {
  const std::vector<std::string> in = texts(full);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& t = in[i++ & 1023];
    double v = 0;
    // Both the result struct and v are passed to DoNotOptimize, so the conversion cannot be
    // dropped as unused.
    benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), v));
    benchmark::DoNotOptimize(v);
  }
}

void parse_with_strtod(benchmark::State& state, bool full) {
  const std::vector<std::string> in = texts(full);
  std::size_t i = 0;
  // strtod needs a NUL-terminated string, hence c_str. A null end pointer means the end position
  // is not reported.
  for (auto _ : state) benchmark::DoNotOptimize(std::strtod(in[i++ & 1023].c_str(), nullptr));
}

void format_with_five_decimal_text(benchmark::State& state, double low, double high) {
  const std::vector<double> in = values(low, high);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(five_decimal_text(in[i++ & 1023]));
}

void format_with_to_chars(benchmark::State& state, double low, double high) {
  const std::vector<double> in = values(low, high);
  std::size_t i = 0;
  // 400 chars hold the fixed form of any double: 1.7e308 has 309 integer digits, plus sign, point
  // and five decimals.
  char buffer[400];
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        std::to_chars(buffer, buffer + sizeof buffer, in[i++ & 1023], std::chars_format::fixed, 5));
    // ClobberMemory makes the writes to buffer count as observed.
    benchmark::ClobberMemory();
  }
}

void format_with_snprintf(benchmark::State& state, double low, double high) {
  const std::vector<double> in = values(low, high);
  std::size_t i = 0;
  char buffer[400];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.5f", in[i++ & 1023]));
    benchmark::ClobberMemory();
  }
}

// The second argument names the case in the output; the bool picks short or full-precision texts.
BENCHMARK_CAPTURE(parse_with_parse_number, short, false);
BENCHMARK_CAPTURE(parse_with_from_chars, short, false);
BENCHMARK_CAPTURE(parse_with_strtod, short, false);
BENCHMARK_CAPTURE(parse_with_parse_number, full_precision, true);
BENCHMARK_CAPTURE(parse_with_from_chars, full_precision, true);
BENCHMARK_CAPTURE(parse_with_strtod, full_precision, true);

BENCHMARK_CAPTURE(format_with_five_decimal_text, unit, -1.0, 1.0);
BENCHMARK_CAPTURE(format_with_to_chars, unit, -1.0, 1.0);
BENCHMARK_CAPTURE(format_with_snprintf, unit, -1.0, 1.0);
// Values near the largest double give integer parts of over 300 digits, the slow end for fixed
// formatting.
BENCHMARK_CAPTURE(format_with_five_decimal_text, huge, 1e300, 1.7e308);
BENCHMARK_CAPTURE(format_with_to_chars, huge, 1e300, 1.7e308);
BENCHMARK_CAPTURE(format_with_snprintf, huge, 1e300, 1.7e308);

}  // namespace
