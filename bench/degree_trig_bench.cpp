// Each degree function against the bare C library call it wraps, on the same arguments.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "degree_trig/degree_trig.h"

namespace {

std::vector<double> arguments(double low, double high) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> pick(low, high);
  std::vector<double> values(1024);
  for (double& v : values) v = pick(random);
  return values;
}

// Both sides are called through a pointer, so neither is inlined into the loop.
void unary(benchmark::State& state, double (*fn)(double), double low, double high) {
  const std::vector<double> values = arguments(low, high);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fn(values[i++ & 1023]));
  }
}

void binary(benchmark::State& state, double (*fn)(double, double)) {
  const std::vector<double> ys = arguments(-100, 100);
  const std::vector<double> xs = arguments(-100, 100);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i++ & 1023;
    benchmark::DoNotOptimize(fn(ys[k], xs[1023 - k]));
  }
}

double c_sin(double x) {
  return std::sin(x);
}
double c_cos(double x) {
  return std::cos(x);
}
double c_tan(double x) {
  return std::tan(x);
}
double c_asin(double x) {
  return std::asin(x);
}
double c_acos(double x) {
  return std::acos(x);
}
double c_atan(double x) {
  return std::atan(x);
}
double c_atan2(double y, double x) {
  return std::atan2(y, x);
}

// Forward functions take degrees, the bare calls radians over the same angles.
BENCHMARK_CAPTURE(unary, sin_deg, sin_deg, -360.0, 360.0);
BENCHMARK_CAPTURE(unary, sin, c_sin, -6.3, 6.3);
BENCHMARK_CAPTURE(unary, cos_deg, cos_deg, -360.0, 360.0);
BENCHMARK_CAPTURE(unary, cos, c_cos, -6.3, 6.3);
BENCHMARK_CAPTURE(unary, tan_deg, tan_deg, -360.0, 360.0);
BENCHMARK_CAPTURE(unary, tan, c_tan, -6.3, 6.3);
BENCHMARK_CAPTURE(unary, asin_deg, asin_deg, -1.0, 1.0);
BENCHMARK_CAPTURE(unary, asin, c_asin, -1.0, 1.0);
BENCHMARK_CAPTURE(unary, acos_deg, acos_deg, -1.0, 1.0);
BENCHMARK_CAPTURE(unary, acos, c_acos, -1.0, 1.0);
BENCHMARK_CAPTURE(unary, atan_deg, atan_deg, -100.0, 100.0);
BENCHMARK_CAPTURE(unary, atan, c_atan, -100.0, 100.0);
BENCHMARK_CAPTURE(binary, atan2_deg, atan2_deg);
BENCHMARK_CAPTURE(binary, atan2, c_atan2);

}  // namespace
