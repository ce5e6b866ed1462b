// The degree functions of the Windows build against the runtime DLL calls they wrap and
// against the cross compiler's own sin, cos and atan2 (libmingwex's x87 code, what the library
// used to take), on the arguments of degree_trig_bench.cpp. Google Benchmark is not built for
// Windows, so this times plain loops. Run by hand under Wine:
//   degree_trig_timing.exe
// Prints the best of five rounds in nanoseconds per call; judges nothing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "degree_trig/degree_trig.h"

extern "C" double (*__imp_sin)(double);
extern "C" double (*__imp_cos)(double);
extern "C" double (*__imp_tan)(double);
extern "C" double (*__imp_asin)(double);
extern "C" double (*__imp_acos)(double);
extern "C" double (*__imp_atan)(double);
extern "C" double (*__imp_atan2)(double, double);

namespace {

constexpr int calls = 4'000'000;

std::vector<double> arguments(double low, double high, std::uint64_t seed = 42) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> pick(low, high);
  std::vector<double> values(1024);
  for (double& v : values) v = pick(random);
  return values;
}

// Called through a volatile pointer, so that nothing is inlined or hoisted out of the loop.
template <typename Call>
double best_ns_per_call(Call call) {
  double best = 1e300;
  for (int round = 0; round < 5; ++round) {
    double sink = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) sink += call(i & 1023);
    const auto end = std::chrono::steady_clock::now();
    volatile double keep = sink;
    (void)keep;
    best = std::min(best, std::chrono::duration<double, std::nano>(end - start).count() / calls);
  }
  return best;
}

double mingw_sin(double x) {
  return std::sin(x);
}
double mingw_cos(double x) {
  return std::cos(x);
}
double mingw_atan2(double y, double x) {
  return std::atan2(y, x);
}

void unary(const char* name, double (*fn)(double), double low, double high) {
  const std::vector<double> values = arguments(low, high);
  double (*volatile f)(double) = fn;
  std::printf("%-22s %6.1f ns\n", name, best_ns_per_call([&](int k) { return f(values[k]); }));
}

void binary(const char* name, double (*fn)(double, double)) {
  const std::vector<double> ys = arguments(-100, 100), xs = arguments(-100, 100, 43);
  double (*volatile f)(double, double) = fn;
  std::printf("%-22s %6.1f ns\n", name,
              best_ns_per_call([&](int k) { return f(ys[k], xs[1023 - k]); }));
}

}  // namespace

int main() {
  // Forward functions take degrees, the bare calls radians over the same angles.
  unary("sin_deg", sin_deg, -360, 360);
  unary("sin (runtime DLL)", __imp_sin, -6.3, 6.3);
  unary("sin (mingw x87)", mingw_sin, -6.3, 6.3);
  unary("cos_deg", cos_deg, -360, 360);
  unary("cos (runtime DLL)", __imp_cos, -6.3, 6.3);
  unary("cos (mingw x87)", mingw_cos, -6.3, 6.3);
  unary("tan_deg", tan_deg, -360, 360);
  unary("tan (runtime DLL)", __imp_tan, -6.3, 6.3);
  unary("asin_deg", asin_deg, -1, 1);
  unary("asin (runtime DLL)", __imp_asin, -1, 1);
  unary("acos_deg", acos_deg, -1, 1);
  unary("acos (runtime DLL)", __imp_acos, -1, 1);
  unary("atan_deg", atan_deg, -100, 100);
  unary("atan (runtime DLL)", __imp_atan, -100, 100);
  binary("atan2_deg", atan2_deg);
  binary("atan2 (runtime DLL)", __imp_atan2);
  binary("atan2 (mingw x87)", mingw_atan2);
  return 0;
}
