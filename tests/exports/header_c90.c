/* The C header as an ISO C90 host sees it: it must compile with
 * -std=c90 -pedantic-errors, and its declarations must take the calls and
 * the handler of such a host. Only compiled, never run. */
#include "exports/vantrel.h"

static void VANTREL_CALL Ignore(const char* utf8Text, void* context) {
  (void)utf8Text;
  (void)context;
}

int main(void) {
  double x = 100, y = 0, z = 0, a = 90, b = 0, c = 0;
  VantrelSetMessageHandler(Ignore, 0);
  ShiftInBase(0, 10, 0, 0, 0, 0, 0, &x, &y, &z, &a, &b, &c);
  return 0;
}
