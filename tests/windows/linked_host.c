/* A Windows host that includes <vantrel/vantrel.h> and is linked against an
 * import library of Vantrel.dll, as a C or C++ application is built: every
 * call below goes through the header's declarations, so on 32 bits through
 * the decorated stdcall names that the import library resolves.
 *
 * Built twice: with MinGW against libvantrel.dll.a or Vantrel.lib (it then
 * prints a line per failed check), and with clang and lld-link against
 * Vantrel.lib without any C runtime (VANTREL_WITHOUT_CRT: only the exit code
 * tells). The exit code is the number of failed checks. */
#include <vantrel/vantrel.h>

#ifdef VANTREL_WITHOUT_CRT
__declspec(dllimport) void __stdcall ExitProcess(unsigned code);
/* The MSVC target refers to this symbol from code that uses doubles. */
int _fltused = 0;
#define REPORT_FAILURE(what) ((void)(what))
#else
#include <stdio.h>
#define REPORT_FAILURE(what) printf("FAILED: %s\n", what)
#endif

static unsigned failed;

static void Check(int ok, const char* what) {
  if (!ok) {
    ++failed;
    REPORT_FAILURE(what);
  }
}

static int Near(const double got[6], double x, double y, double z, double a, double b, double c) {
  const double want[6] = {x, y, z, a, b, c};
  for (int i = 0; i < 6; ++i) {
    const double d = got[i] - want[i];
    if (!(d <= 1e-6 && d >= -1e-6)) return 0;
  }
  return 1;
}

struct Handled {
  int count;
  void* context;
};

static void VANTREL_CALL Count(const char* utf8Text, void* context) {
  struct Handled* handled = (struct Handled*)context;
  if (utf8Text[0] == 'V') ++handled->count; /* "Vektor hat numerisch Länge 0 !!" */
  handled->context = context;
}

static unsigned Run(void) {
  double p[6] = {100, 0, 0, 90, 0, 0};
  ShiftInBase(0, 10, 0, 0, 0, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
  Check(Near(p, 110, 0, 0, 90, 0, 0), "ShiftInBase, mode 0");

  p[0] = 100, p[1] = 0, p[2] = 0, p[3] = 90, p[4] = 0, p[5] = 0;
  ShiftInTool(1, 10, 0, 0, 0, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
  Check(Near(p, 90, 0, 0, 90, 0, 0), "ShiftInTool, mode 1");

  p[0] = 100, p[1] = 0, p[2] = 0, p[3] = 0, p[4] = 0, p[5] = 0;
  ShiftInWorld(0, 0, 0, 0, 90, 0, 0, 10, 0, 0, 0, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
  Check(Near(p, 100, -10, 0, 0, 0, 0), "ShiftInWorld, mode 0");

  VBInterface(10, 20, 30, 0, 0, 0, 10, 25, 30, 0, 0, 0, 0, 20, 30, 0, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4],
              &p[5]);
  Check(Near(p, 10, 20, 30, 90, 0, 0), "VBInterface");

  struct Handled handled = {0, 0};
  VantrelSetMessageHandler(Count, &handled);
  VBInterface(1, 2, 3, 0, 0, 0, 4, 2, 3, 0, 0, 0, 1, 2, 3, 0, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
  VantrelSetMessageHandler(0, 0);
  Check(handled.count == 1 && handled.context == &handled, "the handler receives the report with its context");
  Check(p[0] == 1 && p[1] == 2 && p[2] == 3, "the reporting call writes its result");
  return failed;
}

#ifdef VANTREL_WITHOUT_CRT
void __stdcall Start(void) { ExitProcess(Run()); }
#else
int main(void) {
  const unsigned failures = Run();
  printf("linked host: %u failed\n", failures);
  return (int)failures;
}
#endif
