/*
 * Sends the library's reports to standard output, then makes a world shift and a base shift.
 */
#include <stdio.h>
#include <vantrel/vantrel.h>

static void VANTREL_CALL Log(const char* utf8Text, void* context) {
  (void)context;
  printf("report: %s\n", utf8Text); /* instead of a message box */
}

int main(void) {
  VantrelSetMessageHandler(Log, NULL);
  double x = 100, y = 0, z = 0, a = 0, b = 0, c = 0;
  /* The base is turned 90 degrees about Z, so 10 along world X is -10 along base Y: the result is
     (100, -10, 0). */
  ShiftInWorld(0, 0, 0, 0, 90, 0, 0, 10, 0, 0, 0, 0, 0, &x, &y, &z, &a, &b, &c);
  printf("in world: %.6f %.6f %.6f\n", x, y, z);
  ShiftInBase(0, 10, 0, 0, 0.0 / 0.0, 0, 0, &x, &y, &z, &a, &b, &c); /* a not-a-number angle */
  return 0;
}
