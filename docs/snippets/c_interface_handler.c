#include <stdio.h>
#include <vantrel/vantrel.h>

/* Called for every report, on the thread that made it. */
static void VANTREL_CALL Log(const char* utf8Text, void* context) {
  int* count = (int*)context;
  ++*count;
  printf("report %d: %s\n", *count, utf8Text);
}

int main(void) {
  int reports = 0;
  VantrelSetMessageHandler(Log, &reports);

  /* The third point coincides with the origin: one report, and a result. */
  double x, y, z, a, b, c;
  VBInterface(1, 2, 3, 0, 0, 0, 4, 2, 3, 0, 0, 0, 1, 2, 3, 0, 0, 0, &x, &y, &z, &a, &b, &c);
  printf("origin of the base: %.1f %.1f %.1f\n", x, y, z);

  VantrelSetMessageHandler(NULL, NULL); /* back to the default output */
  return 0;
}
