#include "degree_trig/degree_trig.h"

#include <math.h>

/* The order of the steps decides the last bit of many results: pi is computed afresh as
   acos(-1.0) (first for the forward functions, after the scaling for the inverse ones), and the
   two scalings are never merged into one factor. */

static double to_radians(double degrees) {
  double pi = acos(-1.0);
  double t = degrees * pi;
  t = t / 180.0;
  return t;
}

static double to_degrees(double radians) {
  double a = radians * 180.0;
  double pi = acos(-1.0);
  return a / pi;
}

double sin_deg(double x) {
  return sin(to_radians(x));
}

double cos_deg(double x) {
  return cos(to_radians(x));
}

double tan_deg(double x) {
  return tan(to_radians(x));
}

double asin_deg(double x) {
  return to_degrees(asin(x));
}

double acos_deg(double x) {
  return to_degrees(acos(x));
}

double atan_deg(double x) {
  return to_degrees(atan(x));
}

double atan2_deg(double y, double x) {
  return to_degrees(atan2(y, x));
}
