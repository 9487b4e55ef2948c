/* main.c */
#include <stdio.h>

#include <vantrel/vantrel.h>

int main(void) {
  double x = 100, y = 0, z = 0, a = 90, b = 0, c = 0;
  double bx, by, bz, ba, bb, bc;

  ShiftInBase(0, 10, 0, 0, 0, 0, 0, &x, &y, &z, &a, &b, &c);
  printf("%.3f %.3f %.3f %.3f %.3f %.3f\n", x, y, z, a, b, c);

  /* Base from its origin, a point on its X axis and one in its XY plane. */
  VBInterface(10, 20, 30, 0, 0, 0, 10, 25, 30, 0, 0, 0, 0, 20, 30, 0, 0, 0, &bx, &by, &bz, &ba, &bb, &bc);
  printf("%.3f %.3f %.3f %.3f %.3f %.3f\n", bx, by, bz, ba, bb, bc);
  return 0;
}
