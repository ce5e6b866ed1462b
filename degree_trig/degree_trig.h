#ifndef QUORVEL_DEGREE_TRIG_H
#define QUORVEL_DEGREE_TRIG_H
/* Trigonometry in degrees on 64-bit floats. No state, no error reporting: arguments outside a
   domain give what the C library gives (NaN). */

#ifdef __cplusplus
extern "C" {
#endif

double sin_deg(double x);
double cos_deg(double x);
double tan_deg(double x);

double asin_deg(double x);
double acos_deg(double x);
double atan_deg(double x);
/* y first, then x, as for atan2. */
double atan2_deg(double y, double x);

#ifdef __cplusplus
}
#endif

#endif
