/* Compiled as C: the header and the seven functions are usable from plain C. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "degree_trig/degree_trig.h"

/* Count of checks that did not match; main's exit status depends only on whether it is still zero
   at the end. */
static int failures = 0;

static void check(const char* what, double actual, double expected) {
  /* A NaN expectation accepts any NaN. Every other expectation is compared byte for byte with
     memcmp, so -0.0 and 0.0 differ and the last bit of each result counts. */
  int same = isnan(expected) ? isnan(actual) : memcmp(&actual, &expected, sizeof actual) == 0;
  if (!same) {
    printf("%s gave %.17g, expected %.17g\n", what, actual, expected);
    ++failures;
  }
}

int main(void) {
  check("sin_deg(30)", sin_deg(30), 0.49999999999999994);
  check("sin_deg(-0.0)", sin_deg(-0.0), -0.0);
  check("sin_deg(5.722234971514057e307)", sin_deg(5.722234971514057e307), NAN);
  check("cos_deg(60)", cos_deg(60), 0.5000000000000001);
  check("tan_deg(90)", tan_deg(90), 1.633123935319537e16);
  check("asin_deg(0.25)", asin_deg(0.25), 14.477512185929923);
  check("acos_deg(-1)", acos_deg(-1), 180);
  check("acos_deg(2)", acos_deg(2), NAN);
  check("atan_deg(-INFINITY)", atan_deg(-INFINITY), -90);
  check("atan2_deg(-0.0, -1)", atan2_deg(-0.0, -1), -180);
  check("atan2_deg(1, -1)", atan2_deg(1, -1), 135);
  if (failures == 0) printf("degree_trig from C: all values as expected\n");
  /* Exits 0 only when every check matched, and 1 otherwise. */
  return failures == 0 ? 0 : 1;
}
