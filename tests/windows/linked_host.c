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

static void VANTREL_CALL CountNumbered(int code, const char* utf8Text, void* context) {
  if (code == 601 && utf8Text[0] == 'T') ++*(int*)context; /* "The points span no plane" */
}

/* One call of every function from ordinal 6 on, each through the import
 * library's (on 32 bits decorated) name. */
static void RunOperations(void) {
  static const double arm[36] = {150, 600, 115, 620, 100, 450, 185, 35, 154, 350, 130, 350,
                                 -185, -155, -130, -350, -130, -350, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 150,
                                 0, 0, 0};
  /* Static, so that no copy needs a C runtime's memcpy. */
  static const double flange[6] = {500, 100, 800, 90, 0, 180}, tool[6] = {0, 0, 150, 0, 0, 0};
  static const double start[6] = {20, -40, 30, 10, 45, -30};
  static const double points[15] = {0, 0, 0, 100, 0, 0, 0, 100, 0, 0, 0, 100, 50, 60, 70};
  static const double flanges[24] = {500, 0, -100, 0, 0, 0, 450, 0, -86.60254037844386, 0, 30, 0,
                              500, 50, -86.60254037844386, 0, 0, 30, 500, -50, -86.60254037844386, 90, 30, 0};
  double out[48], matrix[16], pose[6], target[6], rms, tip[3], fixed[3];
  int status[8], configuration = -1, numbered = 0;
  Check(VantrelComposePoses(flange, tool, out) == 0 && Near(out, 500, 100, 650, 90, 0, out[5]), "VantrelComposePoses");
  Check(VantrelInvertPose(tool, out) == 0 && Near(out, 0, 0, -150, 0, 0, 0), "VantrelInvertPose");
  Check(VantrelTransformPoints(tool, 1, points + 3, out) == 0 && out[0] == 100 && out[2] == 150,
        "VantrelTransformPoints");
  Check(VantrelPoseToMatrix(tool, matrix) == 0 && matrix[11] == 150, "VantrelPoseToMatrix");
  Check(VantrelMatrixToPose(matrix, pose) == 0 && Near(pose, 0, 0, 150, 0, 0, 0), "VantrelMatrixToPose");
  VantrelSetReportHandler(CountNumbered, &numbered);
  VantrelSetMessageLanguage("en");
  Check(VantrelBaseFromPoints(points, points + 3, points + 3, out) == 1 && numbered == 1, "VantrelBaseFromPoints");
  VantrelSetMessageLanguage("de");
  VantrelSetReportHandler(0, 0);
  Check(VantrelBestFit(1, 5, points, points, pose, 0, &rms) == 0 && Near(pose, 0, 0, 0, 0, 0, 0),
        "VantrelBestFit");
  Check(VantrelToolPoint(4, flanges, tip, fixed, &rms) == 0 && tip[2] > 99.999 && tip[2] < 100.001,
        "VantrelToolPoint");
  Check(VantrelForward(arm, start, target) == 0, "VantrelForward");
  Check(VantrelNearestAxisAngles(arm, target, start, 0, out, &configuration) == 0 && Near(out, start[0], start[1],
                                                                                          start[2], start[3],
                                                                                          start[4], start[5]),
        "VantrelNearestAxisAngles");
  Check(VantrelAxisAngles(arm, target, configuration, out) == 0 && Near(out, start[0], start[1], start[2], start[3],
                                                                        start[4], start[5]),
        "VantrelAxisAngles");
  Check(VantrelAllAxisAngles(arm, target, out, status) == 0 && status[configuration] == 0, "VantrelAllAxisAngles");
  Check(VantrelStatusText(-2)[0] == 'b' && VantrelVersion()[0] >= '0', "VantrelStatusText, VantrelVersion");
  Check(VantrelInvertPose(0, out) == -2, "a bad argument");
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
  RunOperations();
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
