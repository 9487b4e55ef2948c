/*
 * Shifts one pose through the C interface: X goes from 100 to 110, A stays 90.
 */
#include <stdio.h>
#include <vantrel/vantrel.h>

int main(void) {
  double x = 100, y = 0, z = 0, a = 90, b = 0, c = 0;
  ShiftInBase(0, 10, 0, 0, 0, 0, 0, &x, &y, &z, &a, &b, &c); /* offset 10 along base X */
  printf("%f %f %f %f %f %f\n", x, y, z, a, b, c);
  return 0;
}
