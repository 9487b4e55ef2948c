#include <stdio.h>
#include <vantrel/vantrel.h>

int main(void) {
  /* The pose lives in six variables; the shift reads and overwrites them. */
  double x = 100, y = 0, z = 0, a = 90, b = 0, c = 0;
  ShiftInBase(0, 10, 0, 0, 0, 0, 0, &x, &y, &z, &a, &b, &c); /* offset 10 along base X */
  printf("shifted: %.6f %.6f %.6f %.6f %.6f %.6f\n", x, y, z, a, b, c);

  /* Origin (10, 20, 30), a point on +X (10, 25, 30), a point in XY (0, 20, 30). */
  double bx, by, bz, ba, bb, bc;
  VBInterface(10, 20, 30, 0, 0, 0, 10, 25, 30, 0, 0, 0, 0, 20, 30, 0, 0, 0, &bx, &by, &bz, &ba, &bb, &bc);
  printf("base: %.6f %.6f %.6f %.6f %.6f %.6f\n", bx, by, bz, ba, bb, bc);
  return 0;
}
