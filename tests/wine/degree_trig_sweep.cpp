// The seven degree functions of the Windows build against the Linux build's (glibc's) values.
// Built on both systems from this one file:
//   degree_trig_sweep write <file>      (Linux) writes the arguments and the Linux results
//   degree_trig_sweep.exe check <file>  (Windows) recomputes them, prints per function how
//                                       many differ and by how many units in the last place,
//                                       and fails if any differs by more than one.
// Both sides compute the same radians (the scalings are single IEEE operations), so what
// differs is the C runtime function alone. A forward function's result is the runtime's own,
// checked to one unit. An inverse function's runtime result is scaled afterwards, which turns
// one unit of the radians into up to three of the degrees: there the runtime's radians are
// checked to one unit of glibc's, and the scalings exactly.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "degree_trig/degree_trig.h"

namespace {

enum Function : std::uint32_t { Sin, Cos, Tan, Asin, Acos, Atan, Atan2, FunctionCount };
const char* const function_names[] = {"sin_deg",  "cos_deg",  "tan_deg",  "asin_deg",
                                      "acos_deg", "atan_deg", "atan2_deg"};

struct Record {
  std::uint32_t function;
  std::uint32_t padding;
  double y;  // the argument; atan2_deg's first
  double x;  // atan2_deg's second, unused otherwise
  double result;
  double radians;  // an inverse function's C runtime result, before the scalings
};

double evaluate(const Record& r) {
  switch (r.function) {
    case Sin:
      return sin_deg(r.y);
    case Cos:
      return cos_deg(r.y);
    case Tan:
      return tan_deg(r.y);
    case Asin:
      return asin_deg(r.y);
    case Acos:
      return acos_deg(r.y);
    case Atan:
      return atan_deg(r.y);
    default:
      return atan2_deg(r.y, r.x);
  }
}

constexpr double max_double = std::numeric_limits<double>::max();
constexpr double inf = std::numeric_limits<double>::infinity();
// The largest angle whose product with pi stays finite.
constexpr double last_finite_angle = 5.722234971514056e307;

struct Arguments {
  std::mt19937_64 random{20240614};

  double uniform(double low, double high) {
    return low + (high - low) * (double(random() >> 11) * 0x1p-53);
  }
  // Any magnitude from 10^low to 10^high, every decade alike, either sign.
  double any_magnitude(double low, double high) {
    const double m = std::pow(10.0, uniform(low, high));
    return random() & 1 ? -m : m;
  }
};

// The values next to x, count on each side, and x itself.
void neighbours(std::vector<double>& out, double x, int count) {
  double below = x, above = x;
  out.push_back(x);
  for (int i = 0; i < count; ++i) {
    below = std::nextafter(below, -inf);
    above = std::nextafter(above, inf);
    out.push_back(below);
    out.push_back(above);
  }
}

std::vector<double> angles(Arguments& a) {
  std::vector<double> v;
  for (int i = 0; i < 40000; ++i) v.push_back(a.uniform(-720, 720));
  // Whole degrees: the zeros and the exact values sit there.
  for (int d = -10000; d < 10000; ++d) v.push_back(d);
  for (int i = 0; i < 10000; ++i) v.push_back(a.uniform(-1e6, 1e6));
  for (int i = 0; i < 40000; ++i) v.push_back(a.any_magnitude(-300, 308.2));
  // Huge angles up to the largest double, both sides of the overflow of x * pi.
  for (int i = 0; i < 5000; ++i) v.push_back(a.uniform(-max_double, max_double));
  for (double x : {last_finite_angle, -last_finite_angle, 1e308, -1e308, max_double, -max_double,
                   1e22, 1e300, -3e19, 1e17})
    neighbours(v, x, 100);
  for (double x : {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN()}) v.push_back(x);
  return v;
}

std::vector<double> ratios(Arguments& a) {
  std::vector<double> v;
  for (int i = 0; i < 60000; ++i) v.push_back(a.uniform(-1, 1));
  // Close to the ends, where the arc sine and arc cosine are steepest.
  for (int i = 0; i < 20000; ++i) {
    const double near_one = 1 - std::pow(2.0, -a.uniform(1, 53));
    v.push_back(a.random() & 1 ? -near_one : near_one);
  }
  for (int i = 0; i < 20000; ++i) v.push_back(a.any_magnitude(-300, 0));
  for (int i = 0; i < 1000; ++i) v.push_back(a.any_magnitude(0.000001, 308));
  for (double x : {1.0, -1.0, 0.5, -0.5}) neighbours(v, x, 100);
  for (double x : {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN()}) v.push_back(x);
  return v;
}

std::vector<double> tangents(Arguments& a) {
  std::vector<double> v;
  for (int i = 0; i < 50000; ++i) v.push_back(a.uniform(-100, 100));
  for (int i = 0; i < 50000; ++i) v.push_back(a.any_magnitude(-300, 308.2));
  for (double x : {1.0, -1.0, max_double, -max_double}) neighbours(v, x, 100);
  for (double x : {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN()}) v.push_back(x);
  return v;
}

std::vector<Record> records() {
  Arguments a;
  std::vector<Record> out;
  const std::vector<double> angle = angles(a), ratio = ratios(a), tangent = tangents(a);
  for (Function f : {Sin, Cos, Tan})
    for (double x : angle) out.push_back({f, 0, x, 0, 0, 0});
  for (Function f : {Asin, Acos})
    for (double x : ratio) out.push_back({f, 0, x, 0, 0, 0});
  for (double x : tangent) out.push_back({Atan, 0, x, 0, 0, 0});
  for (int i = 0; i < 60000; ++i)
    out.push_back({Atan2, 0, a.uniform(-100, 100), a.uniform(-100, 100), 0, 0});
  for (int i = 0; i < 40000; ++i)
    out.push_back({Atan2, 0, a.any_magnitude(-300, 308.2), a.any_magnitude(-300, 308.2), 0, 0});
  const double specials[] = {0.0, -0.0, 1.0, -1.0, inf, -inf, max_double, -max_double};
  for (double y : specials)
    for (double x : specials) out.push_back({Atan2, 0, y, x, 0, 0});
  for (Record& r : out) {
    r.result = evaluate(r);
    switch (r.function) {
      case Asin:
        r.radians = std::asin(r.y);
        break;
      case Acos:
        r.radians = std::acos(r.y);
        break;
      case Atan:
        r.radians = std::atan(r.y);
        break;
      case Atan2:
        r.radians = std::atan2(r.y, r.x);
        break;
      default:
        r.radians = 0;
    }
  }
  return out;
}

int write(const char* path) {
  const std::vector<Record> all = records();
  std::FILE* file = std::fopen(path, "wb");
  if (!file || std::fwrite(all.data(), sizeof(Record), all.size(), file) != all.size() ||
      std::fclose(file) != 0) {
    std::printf("cannot write %s\n", path);
    return 1;
  }
  std::printf("%zu reference values written to %s\n", all.size(), path);
  return 0;
}

// Units in the last place between two results of the same sign; a different sign (of a zero
// too) or a NaN on one side only counts as no match at all.
std::uint64_t ulps_apart(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : UINT64_MAX;
  if (std::signbit(a) != std::signbit(b)) return UINT64_MAX;
  const std::uint64_t i = std::bit_cast<std::uint64_t>(std::fabs(a));
  const std::uint64_t j = std::bit_cast<std::uint64_t>(std::fabs(b));
  return i > j ? i - j : j - i;
}

// The inverse functions' scalings, in their order, on radians from the C runtime.
double to_degrees(double radians) {
  return radians * 180.0 / 3.141592653589793;
}

// Whether an inverse function's result is what the scalings make of a runtime result within
// one unit of the Linux one.
bool scaled_within_one_unit(double actual, double radians) {
  for (double a : {radians, std::nextafter(radians, -inf), std::nextafter(radians, inf)})
    if (ulps_apart(actual, to_degrees(a)) == 0) return true;
  return false;
}

int check(const char* path) {
  std::vector<Record> all;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    std::printf("cannot read %s\n", path);
    return 1;
  }
  Record r;
  while (std::fread(&r, sizeof r, 1, file) == 1) all.push_back(r);
  std::fclose(file);

  struct Tally {
    std::size_t count = 0, differing = 0, failing = 0;
    std::uint64_t max_ulps = 0;
  } tally[FunctionCount];
  for (const Record& rec : all) {
    if (rec.function >= FunctionCount) {
      std::printf("%s is not a reference file\n", path);
      return 1;
    }
    const double actual = evaluate(rec);
    const std::uint64_t ulps = ulps_apart(actual, rec.result);
    Tally& t = tally[rec.function];
    ++t.count;
    if (ulps > t.max_ulps) t.max_ulps = ulps;
    if (ulps != 0) ++t.differing;
    const bool forward = rec.function <= Tan;
    if (forward ? ulps > 1 : !scaled_within_one_unit(actual, rec.radians)) {
      if (++t.failing <= 5)
        std::printf("%s(%.17g, %.17g) = %.17g, Linux: %.17g\n", function_names[rec.function], rec.y,
                    rec.x, actual, rec.result);
    }
  }
  bool ok = !all.empty();
  for (std::uint32_t f = 0; f < FunctionCount; ++f) {
    const Tally& t = tally[f];
    std::printf("%-9s %7zu arguments, %6zu differ from Linux (%.2f%%), at most %s ulp apart%s\n",
                function_names[f], t.count, t.differing,
                t.count ? 100.0 * double(t.differing) / double(t.count) : 0.0,
                t.max_ulps == UINT64_MAX ? "inf" : std::to_string(t.max_ulps).c_str(),
                t.failing ? ": FAILED" : "");
    ok = ok && t.count >= 100000 && t.failing == 0;
  }
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "write") == 0) return write(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "check") == 0) return check(argv[2]);
  std::printf("usage: degree_trig_sweep write|check <file>\n");
  return 2;
}
