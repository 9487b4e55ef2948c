/* Loads the shared library at run time, as a host application does, and calls
 * the four functions through the addresses dlsym finds.
 * Usage: test_exports_dlopen <path of the shared library> */
#include <dlfcn.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "exports/vantrel.h"

/* Fits both ShiftInBase and ShiftInTool: a mode, six offset values, then six pointers that carry
   the pose in and the result out. The compiler can't check this type against the library, because
   main fills the variables by copying bytes, so a changed parameter list in the header has to be
   repeated here by hand. */
typedef void(VANTREL_CALL* ShiftFunction)(int, double, double, double, double, double, double, double*, double*,
                                          double*, double*, double*, double*);
typedef void(VANTREL_CALL* WorldFunction)(int, double, double, double, double, double, double, double, double,
                                          double, double, double, double, double*, double*, double*, double*,
                                          double*, double*);
/* Eighteen inputs by value, six for each of three positions, then the six result pointers. */
typedef void(VANTREL_CALL* BaseFunction)(double, double, double, double, double, double, double, double, double,
                                         double, double, double, double, double, double, double, double, double,
                                         double*, double*, double*, double*, double*, double*);

/* Counted up by Symbol, Expect and main. It is read once after the lookups and once at the end, so
   a failed check doesn't stop the checks after it. */
static int failures = 0;

static void Expect(const char* row, const double* actual, const double* expected, double tolerance) {
  int i;
  for (i = 0; i < 6; ++i) {
    /* Written as a negated <= so that a NaN fails: every comparison with NaN is false, whereas ">
       tolerance" would let it pass. With a tolerance of 0.0 the values must compare equal, though
       0.0 and -0.0 still do. */
    if (!(fabs(actual[i] - expected[i]) <= tolerance)) {
      fprintf(stderr, "%s: value %d is %.12f, expected %.12f\n", row, i, actual[i], expected[i]);
      ++failures;
    }
  }
}

/* dlsym returns an object pointer; copying its bytes gives the function
 * pointer without a conversion that ISO C leaves undefined. */
static void* Symbol(void* library, const char* name) {
  void* address = dlsym(library, name);
  /* Only counted here, so that main looks up the remaining names too and one run prints all that
     are missing. */
  if (address == NULL) {
    fprintf(stderr, "missing symbol %s: %s\n", name, dlerror());
    ++failures;
  }
  return address;
}

/* The host's handler: keeps the last text and counts the reports. */
struct Reports {
  int count;
  /* A longer text is cut to 127 bytes plus the terminator. */
  char last[128];
};

static void VANTREL_CALL Collect(const char* utf8Text, void* context) {
  /* The address main registered together with this function. */
  struct Reports* reports = (struct Reports*)context;
  ++reports->count;
  /* Copied, so that main's later comparison doesn't depend on how long the library keeps the text.
     The "%s" keeps a percent sign in the text from being taken as a format. */
  snprintf(reports->last, sizeof reports->last, "%s", utf8Text);
}

static void Set(double* pose, double x, double y, double z, double a, double b, double c) {
  pose[0] = x;
  pose[1] = y;
  pose[2] = z;
  pose[3] = a;
  pose[4] = b;
  pose[5] = c;
}

int main(int argc, char** argv) {
  void* library;
  void* address;
  ShiftFunction shiftInBase;
  ShiftFunction shiftInTool;
  WorldFunction shiftInWorld;
  BaseFunction vbInterface;
  void(VANTREL_CALL * setMessageHandler)(VantrelMessageHandler, void*);
  struct Reports reports = {0, ""};
  double p[6];
  double expected[6];

  /* Wrong usage exits with 2, a failed load or check with 1. */
  if (argc != 2) {
    fprintf(stderr, "usage: %s <library>\n", argv[0]);
    return 2;
  }
  /* RTLD_NOW resolves the library's undefined symbols during loading, so a missing dependency
     fails here and not in the middle of a check. RTLD_LOCAL keeps its symbols out of the lookup
     for libraries loaded later. */
  library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) {
    fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
    return 1;
  }
  address = Symbol(library, "ShiftInBase");
  memcpy(&shiftInBase, &address, sizeof shiftInBase);
  address = Symbol(library, "ShiftInTool");
  memcpy(&shiftInTool, &address, sizeof shiftInTool);
  address = Symbol(library, "ShiftInWorld");
  memcpy(&shiftInWorld, &address, sizeof shiftInWorld);
  address = Symbol(library, "VBInterface");
  memcpy(&vbInterface, &address, sizeof vbInterface);
  address = Symbol(library, "VantrelSetMessageHandler");
  memcpy(&setMessageHandler, &address, sizeof setMessageHandler);
  /* Has to come before the first call: a symbol that wasn't found has left a null function
     pointer. */
  if (failures != 0) return 1;

  /* The pose stands at x = 100, turned 90 degrees about z. Mode 0 applies the offset along the
     fixed axes, so x becomes 100 + 10 = 110. */
  Set(p, 100, 0, 0, 90, 0, 0);
  shiftInBase(0, 10, 0, 0, 0, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
  Set(expected, 110, 0, 0, 90, 0, 0);
  Expect("ShiftInBase, mode 0", p, expected, 1e-6);

  /* The pose is set again before each call because the previous one overwrote it. Here the inverse
     offset acts along the pose's own axes: its x axis points along base y, so -10 along it gives y
     = -10. */
  Set(p, 100, 0, 0, 90, 0, 0);
  shiftInBase(1, 10, 0, 0, 0, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
  Set(expected, 100, -10, 0, 90, 0, 0);
  Expect("ShiftInBase, mode 1", p, expected, 1e-6);

  /* The offset acts along the turned x axis, which is base y, so y becomes 10. */
  Set(p, 100, 0, 0, 90, 0, 0);
  shiftInTool(0, 10, 0, 0, 0, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
  Set(expected, 100, 10, 0, 90, 0, 0);
  Expect("ShiftInTool, mode 0", p, expected, 1e-6);

  /* The inverse offset along the fixed x axis: 100 - 10 = 90. */
  Set(p, 100, 0, 0, 90, 0, 0);
  shiftInTool(1, 10, 0, 0, 0, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
  Set(expected, 90, 0, 0, 90, 0, 0);
  Expect("ShiftInTool, mode 1", p, expected, 1e-6);

  /* The first six values turn the base 90 degrees in the world, so world x is the base's -y, and
     an offset of 10 along world x arrives as y = -10. Mode 1 below gives the opposite sign. */
  Set(p, 100, 0, 0, 0, 0, 0);
  shiftInWorld(0, 0, 0, 0, 90, 0, 0, 10, 0, 0, 0, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
  Set(expected, 100, -10, 0, 0, 0, 0);
  Expect("ShiftInWorld, mode 0", p, expected, 1e-6);

  Set(p, 100, 0, 0, 0, 0, 0);
  shiftInWorld(1, 0, 0, 0, 90, 0, 0, 10, 0, 0, 0, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
  Set(expected, 100, 10, 0, 0, 0, 0);
  Expect("ShiftInWorld, mode 1", p, expected, 1e-6);

  /* The 9s make a result that isn't written show up. The second point lies 5 along +y from the
     origin, so the x axis points that way and the first angle is 90. The input angles 1 to 9 must
     not affect the result. */
  Set(p, 9, 9, 9, 9, 9, 9);
  vbInterface(10, 20, 30, 1, 2, 3, 10, 25, 30, 4, 5, 6, 0, 20, 30, 7, 8, 9, &p[0], &p[1], &p[2], &p[3], &p[4],
              &p[5]);
  Set(expected, 10, 20, 30, 90, 0, 0);
  Expect("VBInterface", p, expected, 1e-7);

  /* The third point (5, 3, 0) isn't at a right angle to the x axis; it only settles on which side
     y lies. The frame is therefore the unturned one, and the tolerance of 0.0 asks for exact
     zeros. */
  Set(p, 9, 9, 9, 9, 9, 9);
  vbInterface(0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 5, 3, 0, 0, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
  Set(expected, 0, 0, 0, 0, 0, 0);
  Expect("VBInterface, oblique third point", p, expected, 0.0);

  /* The third position on the origin reports once, to the handler. */
  setMessageHandler(Collect, &reports);
  Set(p, 9, 9, 9, 9, 9, 9);
  vbInterface(1, 2, 3, 0, 0, 0, 4, 2, 3, 0, 0, 0, 1, 2, 3, 0, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
  /* Taken off before the checks, so no later report reaches Collect or the local it writes to. */
  setMessageHandler(NULL, NULL);
  /* Compared exactly, since the origin should come back as it was passed. The three angles are
     left unchecked in this case. */
  if (p[0] != 1 || p[1] != 2 || p[2] != 3) {
    fprintf(stderr, "VBInterface, third position on the origin: the origin is not written\n");
    ++failures;
  }
  /* The bytes c3 a4 are the UTF-8 form of the umlaut. The second escape ends by itself because the
     n after it is no hex digit. */
  if (reports.count != 1 || strcmp(reports.last, "Vektor hat numerisch L\xc3\xa4nge 0 !!") != 0) {
    fprintf(stderr, "handler: %d report(s), last \"%s\"\n", reports.count, reports.last);
    ++failures;
  }

  /* The function pointers point into the library, so no call through them may follow. */
  dlclose(library);
  if (failures != 0) {
    fprintf(stderr, "%d check(s) failed\n", failures);
    return 1;
  }
  printf("all checks passed\n");
  return 0;
}
