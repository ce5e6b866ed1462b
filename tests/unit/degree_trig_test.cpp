/*
 * Checks the degree-based trig functions in three ways. First, each result is compared to the bit
 * with fixed values for ordinary angles, signed zeros, infinities, NaN and inputs near the double
 * maximum. Second, sin, cos and tan of degrees are shown to hand the runtime's own functions the
 * radians x * pi / 180, computed in that order. Third, every function is probed to confirm it
 * never returns an infinity. All comparisons go through expect_same, which compares 64-bit
 * patterns, so a NaN expectation is the only one that tolerates any difference in bits.
 */
#include "degree_trig/degree_trig.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
// Used both as inputs and as expectations; as an expected value nan means any NaN passes.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

using Unary = double (*)(double);

// What the library's functions are given to call: glibc's on Linux, the system runtime DLL's
// through the import table on Windows (the cross compiler's own sin and cos are other code).
#ifdef _WIN32
extern "C" double (*__imp_sin)(double);
extern "C" double (*__imp_cos)(double);
extern "C" double (*__imp_tan)(double);
extern "C" double (*__imp_acos)(double);
// Each runtime_* takes the pointer held in its import slot when these constants are initialised.
const Unary runtime_sin = __imp_sin;
const Unary runtime_cos = __imp_cos;
const Unary runtime_tan = __imp_tan;
const Unary runtime_acos = __imp_acos;
#else
// Plain functions under the same names, so the tests call runtime_sin and the others alike on
// either platform.
double runtime_sin(double x) {
  return std::sin(x);
}
double runtime_cos(double x) {
  return std::cos(x);
}
double runtime_tan(double x) {
  return std::tan(x);
}
double runtime_acos(double x) {
  return std::acos(x);
}
#endif

// One function, one input and its expected result; name only labels failures.
struct UnaryCase {
  const char* name;
  Unary fn;
  double x;
  double expected;  // NaN: any NaN will do
};

// Results of correctly rounded C library functions; the operation order decides the last bit
// of several of them (sin_deg(3), asin_deg(0.25), sin_deg(30)).
const UnaryCase unary_cases[] = {
    {"sin_deg", sin_deg, 30, 0.49999999999999994},
    {"sin_deg", sin_deg, 3, 0.05233595624294383},
    {"sin_deg", sin_deg, 90, 1},
    {"sin_deg", sin_deg, 180, 1.2246467991473532e-16},
    {"sin_deg", sin_deg, 270, -1},
    {"sin_deg", sin_deg, 360, -2.4492935982947064e-16},
    {"sin_deg", sin_deg, 0.0, 0.0},
    {"sin_deg", sin_deg, -0.0, -0.0},
    {"sin_deg", sin_deg, inf, nan},
    {"sin_deg", sin_deg, -inf, nan},
    {"sin_deg", sin_deg, nan, nan},
    {"sin_deg", sin_deg, 5.722234971514057e307, nan},
    {"sin_deg", sin_deg, -5.722234971514057e307, nan},
    {"cos_deg", cos_deg, -0.0, 1},
    {"cos_deg", cos_deg, 60, 0.5000000000000001},
    {"cos_deg", cos_deg, 90, 6.123233995736766e-17},
    {"cos_deg", cos_deg, 180, -1},
    {"cos_deg", cos_deg, 360, 1},
    {"cos_deg", cos_deg, inf, nan},
    {"cos_deg", cos_deg, nan, nan},
    {"cos_deg", cos_deg, 5.722234971514057e307, nan},
    {"tan_deg", tan_deg, -0.0, -0.0},
    {"tan_deg", tan_deg, 45, 0.9999999999999999},
    {"tan_deg", tan_deg, 90, 1.633123935319537e16},
    {"tan_deg", tan_deg, -90, -1.633123935319537e16},
    {"tan_deg", tan_deg, 180, -1.2246467991473532e-16},
    {"tan_deg", tan_deg, inf, nan},
    {"tan_deg", tan_deg, nan, nan},
    {"tan_deg", tan_deg, 5.722234971514057e307, nan},
    {"asin_deg", asin_deg, 1, 90},
    {"asin_deg", asin_deg, -1, -90},
    {"asin_deg", asin_deg, 0.5, 30.000000000000004},
    {"asin_deg", asin_deg, 0.25, 14.477512185929923},
    {"asin_deg", asin_deg, -0.0, -0.0},
    {"asin_deg", asin_deg, 1.0000000000000002, nan},
    {"asin_deg", asin_deg, 2, nan},
    {"asin_deg", asin_deg, inf, nan},
    {"asin_deg", asin_deg, nan, nan},
    {"acos_deg", acos_deg, 1, 0},
    {"acos_deg", acos_deg, 0, 90},
    {"acos_deg", acos_deg, -1, 180},
    {"acos_deg", acos_deg, 0.5, 60.00000000000001},
    {"acos_deg", acos_deg, 1.0000000000000002, nan},
    {"acos_deg", acos_deg, -2, nan},
    {"acos_deg", acos_deg, -inf, nan},
    {"acos_deg", acos_deg, nan, nan},
    {"atan_deg", atan_deg, 1, 45},
    {"atan_deg", atan_deg, inf, 90},
    {"atan_deg", atan_deg, -inf, -90},
    {"atan_deg", atan_deg, -0.0, -0.0},
    {"atan_deg", atan_deg, nan, nan},
};

// Fields in the order atan2 takes its arguments: y first, then x.
struct BinaryCase {
  double y;
  double x;
  double expected;
};

// Signed zeros pick the half turn. With x = -1, y = 0.0 gives 180 and y = -0.0 gives -180. An x of
// -0.0 counts as negative, so (0.0, -0.0) gives 180 and (-0.0, -0.0) gives -180.
const BinaryCase atan2_cases[] = {
    {0.0, 0.0, 0.0},    {-0.0, 0.0, -0.0}, {0.0, -1, 180},  {-0.0, -1, -180}, {0.0, -0.0, 180},
    {-0.0, -0.0, -180}, {1, 0, 90},        {1, -1, 135},    {1, 1, 45},       {-1, 0, -90},
    {inf, inf, 45},     {0.0, nan, nan},   {nan, 0.0, nan}, {nan, nan, nan},
};

// y defaults to 0 for the unary functions, where it only shows in the failure message. Comparing
// bit patterns keeps -0.0 and 0.0 apart, which EXPECT_EQ on the doubles themselves would treat as
// equal.
void expect_same(double actual, double expected, const char* name, double x, double y = 0) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << name << "(" << x << ", " << y << ") = " << actual;
  } else {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
        << name << " of " << x << ", " << y << ": " << actual << " instead of " << expected;
  }
}

TEST(DegreeTrig, EdgeValuesToTheBit) {
  for (const UnaryCase& c : unary_cases) {
    // Names the function being checked in any failure that expect_same reports inside this
    // iteration.
    SCOPED_TRACE(c.name);
    expect_same(c.fn(c.x), c.expected, c.name, c.x);
  }
  for (const BinaryCase& c : atan2_cases) {
    expect_same(atan2_deg(c.y, c.x), c.expected, "atan2_deg", c.y, c.x);
  }
}

// The radians handed to sin show the operation order directly: x * pi, then / 180. The merged
// factor would hand sin(3) 0.05235987755982989 instead.
TEST(DegreeTrig, ForwardScalingHandsTheseRadians) {
  struct Case {
    double degrees;
    double radians;
  };
  // Each row gives the radians the runtime function must receive. Any other order or rounding of
  // the scaling shows as a bit difference against runtime_sin, runtime_cos or runtime_tan of that
  // value. The unary cases expect NaN for 5.722234971514057e307.
  const Case cases[] = {
      {30, 0.5235987755982988},
      {3, 0.05235987755982988},
      // the largest angle whose product with pi stays finite
      {5.722234971514056e307, 9.98718408256842e305},
      {-5.722234971514056e307, -9.98718408256842e305},
  };
  for (const Case& c : cases) {
    expect_same(sin_deg(c.degrees), runtime_sin(c.radians), "sin_deg", c.degrees);
    expect_same(cos_deg(c.degrees), runtime_cos(c.radians), "cos_deg", c.degrees);
    expect_same(tan_deg(c.degrees), runtime_tan(c.radians), "tan_deg", c.degrees);
  }
  // The merged factor, acos(-1) / 180, multiplied by 3 must give a different bit pattern from
  // sin_deg(3). This shows that the order of the scaling decides the result for this input.
  EXPECT_NE(std::bit_cast<std::uint64_t>(sin_deg(3)),
            std::bit_cast<std::uint64_t>(runtime_sin(3 * (runtime_acos(-1.0) / 180))));
}

// No function ever returns an infinity, whatever it is given.
TEST(DegreeTrig, NeverInfinite) {
  // Zeros, right angles, huge and tiny magnitudes, the double maximum and both infinities.
  const double probes[] = {0,
                           1,
                           -1,
                           90,
                           -90,
                           270,
                           1e300,
                           -1e300,
                           inf,
                           -inf,
                           1e-300,
                           5.722234971514056e307,
                           1.7976931348623157e308};
  for (double x : probes) {
    // asin_deg and acos_deg also get out-of-range probes; there only an infinite result fails, so
    // NaN passes.
    for (Unary fn : {sin_deg, cos_deg, tan_deg, asin_deg, acos_deg, atan_deg}) {
      EXPECT_FALSE(std::isinf(fn(x))) << x;
    }
    // Every pair of probes is tried, 13 by 13, in both argument positions.
    for (double y : probes) EXPECT_FALSE(std::isinf(atan2_deg(y, x))) << y << ", " << x;
  }
}

}  // namespace
