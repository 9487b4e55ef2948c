/* A C program built with `cc main.c $(pkg-config --cflags --libs vantrel)`:
 * shifts a pose in the base and measures a base from three positions. */
#include <stdio.h>

#include <vantrel/vantrel.h>

int main(void) {
  double x = 100, y = 0, z = 0, a = 90, b = 0, c = 0;
  double bx, by, bz, ba, bb, bc;

  ShiftInBase(0, 10, 0, 0, 0, 0, 0, &x, &y, &z, &a, &b, &c);
  printf("shift %.6f %.6f %.6f %.6f %.6f %.6f\n", x, y, z, a, b, c);

  VBInterface(10, 20, 30, 0, 0, 0, 10, 25, 30, 0, 0, 0, 0, 20, 30, 0, 0, 0, &bx, &by, &bz, &ba, &bb, &bc);
  printf("base %.6f %.6f %.6f %.6f %.6f %.6f\n", bx, by, bz, ba, bb, bc);
  return 0;
}
