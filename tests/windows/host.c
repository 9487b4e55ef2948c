/* A Windows host of Vantrel.dll, 32 or 64 bits, as an application would be:
 * it loads the library at run time, declares the five functions itself with
 * __stdcall (which 64-bit Windows ignores) and calls them through the
 * addresses that GetProcAddress returns.
 *
 *   host.exe path\to\Vantrel.dll path\to\golden.txt
 *
 * Prints one line per failed check and a closing "N passed, N failed" line;
 * the exit code is 0 only when every check passed. */
#include <windows.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef void(__stdcall* ShiftFunction)(int mode, double sx, double sy, double sz, double sa, double sb,
                                       double sc, double* x, double* y, double* z, double* a, double* b,
                                       double* c);
typedef void(__stdcall* WorldFunction)(int mode, double wx, double wy, double wz, double wa, double wb,
                                       double wc, double sx, double sy, double sz, double sa, double sb,
                                       double sc, double* x, double* y, double* z, double* a, double* b,
                                       double* c);
typedef void(__stdcall* ThreePointFunction)(double ox, double oy, double oz, double oa, double ob, double oc,
                                            double px, double py, double pz, double pa, double pb, double pc,
                                            double qx, double qy, double qz, double qa, double qb, double qc,
                                            double* x, double* y, double* z, double* a, double* b,
                                            double* c);

typedef void(__stdcall* MessageHandler)(const char* utf8Text, void* context);
typedef void(__stdcall* SetHandlerFunction)(MessageHandler handler, void* context);

static ShiftFunction inBase;
static ShiftFunction inTool;
static WorldFunction inWorld;
static ThreePointFunction threePoint;
static SetHandlerFunction setHandler;

static int passed;
static int failed;

static void Check(int ok, const char* what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    printf("FAILED: %s\n", what);
  }
}

/* ------------------------------------------------------------------------ */
/* Message boxes: a hook on this thread counts every dialog the library opens
 * and presses OK on one that becomes active, so that a run with a display
 * does not wait for a person. Without a display the box returns at once. */

static HHOOK boxHook;
static int boxesOpened;

static LRESULT CALLBACK WatchBoxes(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const CBT_CREATEWNDW* create = (const CBT_CREATEWNDW*)lParam;
    /* 32770 is the atom of the dialog class that MessageBox uses. */
    if ((ULONG_PTR)create->lpcs->lpszClass == 32770 && create->lpcs->hwndParent == NULL) ++boxesOpened;
  } else if (code == HCBT_ACTIVATE) {
    PostMessageW((HWND)wParam, WM_COMMAND, IDOK, 0);
  }
  return CallNextHookEx(boxHook, code, wParam, lParam);
}

/* ------------------------------------------------------------------------ */
/* Loading: every function by name and by ordinal, at the same address. */

static FARPROC LoadExport(HMODULE library, const char* name, WORD ordinal) {
  FARPROC byName = GetProcAddress(library, name);
  FARPROC byOrdinal = GetProcAddress(library, MAKEINTRESOURCEA(ordinal));
  char what[128];
  snprintf(what, sizeof what, "%s is exported by name", name);
  Check(byName != NULL, what);
  snprintf(what, sizeof what, "%s is exported as ordinal %u", name, (unsigned)ordinal);
  Check(byOrdinal != NULL, what);
  snprintf(what, sizeof what, "%s by name and ordinal %u is the same function", name, (unsigned)ordinal);
  Check(byName == byOrdinal, what);
  return byName;
}

/* ------------------------------------------------------------------------ */
/* Calls with the pose in six variables, as a host holds it. */

static void CallShift(ShiftFunction f, int mode, const double s[6], double r[6]) {
  f(mode, s[0], s[1], s[2], s[3], s[4], s[5], &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
}

static void CallWorld(int mode, const double w[6], const double s[6], double r[6]) {
  inWorld(mode, w[0], w[1], w[2], w[3], w[4], w[5], s[0], s[1], s[2], s[3], s[4], s[5], &r[0], &r[1], &r[2],
          &r[3], &r[4], &r[5]);
}

static void CallThreePoint(const double o[6], const double p[6], const double q[6], double r[6]) {
  threePoint(o[0], o[1], o[2], o[3], o[4], o[5], p[0], p[1], p[2], p[3], p[4], p[5], q[0], q[1], q[2], q[3],
             q[4], q[5], &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
}

/* Not-a-number matches not-a-number (its sign and payload are not part of
 * the result); any other difference is absolute. */
static double LargestDifference(const double a[6], const double b[6]) {
  double largest = 0.0;
  for (int i = 0; i < 6; ++i) {
    if (isnan(a[i]) && isnan(b[i])) continue;
    const double d = fabs(a[i] - b[i]);
    if (!(d <= largest)) largest = d; /* a not-a-number difference wins */
  }
  return largest;
}

static void CheckPose(const char* row, const double got[6], const double want[6], double tolerance) {
  const double difference = LargestDifference(got, want);
  char what[256];
  snprintf(what, sizeof what,
           "%s: wrote (%.9f, %.9f, %.9f, %.9f, %.9f, %.9f), expected (%g, %g, %g, %g, %g, %g)", row, got[0],
           got[1], got[2], got[3], got[4], got[5], want[0], want[1], want[2], want[3], want[4], want[5]);
  Check(difference <= tolerance, what);
}

/* The documented examples of each function. */
static void CheckExamples(void) {
  static const struct {
    const char* row;
    int tool;
    int mode;
    double want[6];
  } shifts[] = {
      {"ShiftInBase mode 0", 0, 0, {110, 0, 0, 90, 0, 0}}, {"ShiftInBase mode 1", 0, 1, {100, -10, 0, 90, 0, 0}},
      {"ShiftInBase mode 2", 0, 2, {110, 0, 0, 90, 0, 0}}, {"ShiftInBase mode -1", 0, -1, {110, 0, 0, 90, 0, 0}},
      {"ShiftInTool mode 0", 1, 0, {100, 10, 0, 90, 0, 0}}, {"ShiftInTool mode 1", 1, 1, {90, 0, 0, 90, 0, 0}},
      {"ShiftInTool mode 2", 1, 2, {100, 10, 0, 90, 0, 0}}, {"ShiftInTool mode -1", 1, -1, {100, 10, 0, 90, 0, 0}},
  };
  const double offset[6] = {10, 0, 0, 0, 0, 0};
  for (size_t i = 0; i < sizeof shifts / sizeof shifts[0]; ++i) {
    double pose[6] = {100, 0, 0, 90, 0, 0};
    CallShift(shifts[i].tool ? inTool : inBase, shifts[i].mode, offset, pose);
    CheckPose(shifts[i].row, pose, shifts[i].want, 1e-6);
  }

  static const struct {
    const char* row;
    int mode;
    double want[6];
  } worlds[] = {
      {"ShiftInWorld mode 0", 0, {100, -10, 0, 0, 0, 0}},
      {"ShiftInWorld mode 1", 1, {100, 10, 0, 0, 0, 0}},
  };
  const double base[6] = {0, 0, 0, 90, 0, 0};
  for (size_t i = 0; i < sizeof worlds / sizeof worlds[0]; ++i) {
    double pose[6] = {100, 0, 0, 0, 0, 0};
    CallWorld(worlds[i].mode, base, offset, pose);
    CheckPose(worlds[i].row, pose, worlds[i].want, 1e-6);
  }

  static const struct {
    const char* row;
    double origin[6], onX[6], inPlane[6];
    double want[6];
  } threes[] = {
      {"VBInterface unit triple", {0, 0, 0, 1, 2, 3}, {1, 0, 0, 4, 5, 6}, {0, 1, 0, 7, 8, 9}, {0, 0, 0, 0, 0, 0}},
      {"VBInterface turned base", {10, 20, 30, 0, 0, 0}, {10, 25, 30, 0, 0, 0}, {0, 20, 30, 0, 0, 0},
       {10, 20, 30, 90, 0, 0}},
      {"VBInterface oblique third point", {0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}, {5, 3, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0}},
  };
  for (size_t i = 0; i < sizeof threes / sizeof threes[0]; ++i) {
    double result[6] = {-1, -1, -1, -1, -1, -1};
    CallThreePoint(threes[i].origin, threes[i].onX, threes[i].inPlane, result);
    CheckPose(threes[i].row, result, threes[i].want, 1e-7);
  }
}

/* ------------------------------------------------------------------------ */
/* The host's message handler: while it is set, reports come to it with the
 * host's context and no box opens. */

struct Handled {
  int count;
  char last[128];
};

static void __stdcall Collect(const char* utf8Text, void* context) {
  struct Handled* handled = (struct Handled*)context;
  ++handled->count;
  snprintf(handled->last, sizeof handled->last, "%s", utf8Text);
}

static void CheckHandler(void) {
  struct Handled handled = {0, ""};
  const double origin[6] = {1, 2, 3, 0, 0, 0};
  const double onX[6] = {4, 2, 3, 0, 0, 0};
  double result[6] = {-1, -1, -1, -1, -1, -1};
  int boxesBefore = boxesOpened;
  setHandler(Collect, &handled);
  CallThreePoint(origin, onX, origin, result);
  Check(handled.count == 1, "the handler receives the one report of a third position on the origin");
  Check(strcmp(handled.last, "Vektor hat numerisch L\xc3\xa4nge 0 !!") == 0,
        "the handler receives the report's text in UTF-8");
  Check(boxesOpened == boxesBefore, "no message box opens while a handler is set");
  Check(result[0] == 1 && result[1] == 2 && result[2] == 3, "the call writes its result to the handler's host");

  setHandler(NULL, NULL);
  boxesBefore = boxesOpened;
  CallThreePoint(origin, onX, origin, result);
  Check(handled.count == 1, "NULL removes the handler");
  Check(boxesOpened == boxesBefore + 1, "NULL brings the message box back");
}

/* ------------------------------------------------------------------------ */
/* The reference table computed by the Linux build of the same sources: each
 * row gives the inputs, the number of reports the call made there and the six
 * values it wrote. Rows with a not-a-number angle report; here each report is
 * a message box, and the call still completes and writes its result. Each such
 * row runs again with the handler set: the same reports reach it, no box
 * opens, and the same bits are written. */

static int ReadDoubles(char** cursor, double* values, int count) {
  for (int i = 0; i < count; ++i) {
    char* end;
    values[i] = strtod(*cursor, &end);
    if (end == *cursor) return 0;
    *cursor = end;
  }
  return 1;
}

static void CheckGolden(const char* path) {
  FILE* file = fopen(path, "r");
  Check(file != NULL, "the reference table opens");
  if (!file) return;

  char line[4096];
  int lineNumber = 0;
  int rows = 0;
  int identical = 0;
  double largest = 0.0;
  while (fgets(line, sizeof line, file)) {
    ++lineNumber;
    if (line[0] == '#' || line[0] == '\n' || line[0] == '\r') continue;
    char name[32];
    int mode;
    int reports;
    int consumed;
    char what[256];
    snprintf(what, sizeof what, "reference line %d is well formed", lineNumber);
    if (sscanf(line, "%31s %d %d%n", name, &mode, &reports, &consumed) != 3) {
      Check(0, what);
      continue;
    }
    char* cursor = line + consumed;
    double inputs[18];
    double want[6];
    double got[6];
    double before[6];
    const int boxesBefore = boxesOpened;
    if (strcmp(name, "ShiftInBase") == 0 || strcmp(name, "ShiftInTool") == 0) {
      if (!ReadDoubles(&cursor, inputs, 12) || !ReadDoubles(&cursor, want, 6)) {
        Check(0, what);
        continue;
      }
      memcpy(got, inputs + 6, sizeof got);
      memcpy(before, got, sizeof got);
      CallShift(name[7] == 'B' ? inBase : inTool, mode, inputs, got);
    } else if (strcmp(name, "ShiftInWorld") == 0) {
      if (!ReadDoubles(&cursor, inputs, 18) || !ReadDoubles(&cursor, want, 6)) {
        Check(0, what);
        continue;
      }
      memcpy(got, inputs + 12, sizeof got);
      memcpy(before, got, sizeof got);
      CallWorld(mode, inputs, inputs + 6, got);
    } else if (strcmp(name, "VBInterface") == 0) {
      if (!ReadDoubles(&cursor, inputs, 18) || !ReadDoubles(&cursor, want, 6)) {
        Check(0, what);
        continue;
      }
      for (int i = 0; i < 6; ++i) got[i] = -1.0;
      memcpy(before, got, sizeof got);
      CallThreePoint(inputs, inputs + 6, inputs + 12, got);
    } else {
      Check(0, what);
      continue;
    }
    const int boxes = boxesOpened - boxesBefore;
    if (reports > 0) {
      double again[6];
      struct Handled handled = {0, ""};
      memcpy(again, before, sizeof again);
      setHandler(Collect, &handled);
      if (name[7] == 'B' || name[7] == 'T') {
        CallShift(name[7] == 'B' ? inBase : inTool, mode, inputs, again);
      } else if (name[7] == 'W') {
        CallWorld(mode, inputs, inputs + 6, again);
      } else {
        CallThreePoint(inputs, inputs + 6, inputs + 12, again);
      }
      setHandler(NULL, NULL);
      snprintf(what, sizeof what, "reference line %d (%s mode %d) with the handler: %d reports, no box, the same bits",
               lineNumber, name, mode, reports);
      Check(handled.count == reports && boxesOpened - boxesBefore == boxes && memcmp(again, got, sizeof got) == 0,
            what);
    }
    ++rows;
    snprintf(what, sizeof what, "reference line %d (%s mode %d) opens %d message boxes, as the Linux build reports (opened %d)",
             lineNumber, name, mode, reports, boxes);
    Check(boxes == reports, what);
    if (reports > 0) {
      /* A call that reports still completes and writes its result. */
      snprintf(what, sizeof what, "reference line %d (%s mode %d) writes its result after the report", lineNumber,
               name, mode);
      Check(memcmp(before, got, sizeof got) != 0, what);
    }
    const double difference = LargestDifference(got, want);
    if (memcmp(got, want, sizeof got) == 0) ++identical;
    if (!(difference <= largest)) largest = difference;
    char row[160];
    snprintf(row, sizeof row, "reference line %d (%s mode %d) within 1e-12 of the Linux build", lineNumber,
             name, mode);
    CheckPose(row, got, want, 1e-12);
  }
  fclose(file);
  Check(rows > 0, "the reference table has rows");
  printf("reference table: %d rows, %d bit-identical, largest difference %.3g\n", rows, identical, largest);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s Vantrel.dll golden.txt\n", argv[0]);
    return 2;
  }
  HMODULE library = LoadLibraryA(argv[1]);
  if (!library) {
    printf("FAILED: LoadLibrary(%s), error %lu\n0 passed, 1 failed\n", argv[1], (unsigned long)GetLastError());
    return 1;
  }
  inBase = (ShiftFunction)(void (*)(void))LoadExport(library, "ShiftInBase", 1);
  inTool = (ShiftFunction)(void (*)(void))LoadExport(library, "ShiftInTool", 2);
  inWorld = (WorldFunction)(void (*)(void))LoadExport(library, "ShiftInWorld", 3);
  threePoint = (ThreePointFunction)(void (*)(void))LoadExport(library, "VBInterface", 4);
  setHandler = (SetHandlerFunction)(void (*)(void))LoadExport(library, "VantrelSetMessageHandler", 5);
  if (!inBase || !inTool || !inWorld || !threePoint || !setHandler) {
    printf("%d passed, %d failed\n", passed, failed);
    return 1;
  }

  boxHook = SetWindowsHookExW(WH_CBT, WatchBoxes, NULL, GetCurrentThreadId());
  Check(boxHook != NULL, "the message-box hook is installed");

  CheckExamples();
  CheckHandler();
  CheckGolden(argv[2]);

  if (boxHook) UnhookWindowsHookEx(boxHook);
  FreeLibrary(library);
  printf("%d passed, %d failed\n", passed, failed);
  fflush(stdout);
  return failed == 0 ? 0 : 1;
}
