#include "degree_trig/degree_trig.h"

#include <math.h>

/* The order of the steps decides the last bit of many results: pi is computed afresh as
   acos(-1.0) (first for the forward functions, after the scaling for the inverse ones), and the
   two scalings are never merged into one factor. */

#ifdef _WIN32
/* A static mingw-w64 link takes sin, cos and atan2 from libmingwex's x87 code (fsin, fprem1,
   fpatan), which is off in the last bits and wrong in the first digit for huge angles. Every
   function is called through the import table entry of the system's C runtime DLL instead,
   the same entries the linker fills for tan, asin, acos and atan. */
extern double (*__imp_sin)(double);
extern double (*__imp_cos)(double);
extern double (*__imp_tan)(double);
extern double (*__imp_asin)(double);
extern double (*__imp_acos)(double);
extern double (*__imp_atan)(double);
extern double (*__imp_atan2)(double, double);
#define runtime_sin __imp_sin
#define runtime_cos __imp_cos
#define runtime_tan __imp_tan
#define runtime_asin __imp_asin
#define runtime_acos __imp_acos
#define runtime_atan __imp_atan
#define runtime_atan2 __imp_atan2
#else
#define runtime_sin sin
#define runtime_cos cos
#define runtime_tan tan
#define runtime_asin asin
#define runtime_acos acos
#define runtime_atan atan
#define runtime_atan2 atan2
#endif

static double to_radians(double degrees) {
  double pi = runtime_acos(-1.0);
  double t = degrees * pi;
  t = t / 180.0;
  return t;
}

static double to_degrees(double radians) {
  double a = radians * 180.0;
  double pi = runtime_acos(-1.0);
  return a / pi;
}

double sin_deg(double x) {
  return runtime_sin(to_radians(x));
}

double cos_deg(double x) {
  return runtime_cos(to_radians(x));
}

double tan_deg(double x) {
  return runtime_tan(to_radians(x));
}

double asin_deg(double x) {
  return to_degrees(runtime_asin(x));
}

double acos_deg(double x) {
  return to_degrees(runtime_acos(x));
}

double atan_deg(double x) {
  return to_degrees(runtime_atan(x));
}

double atan2_deg(double y, double x) {
  return to_degrees(runtime_atan2(y, x));
}
