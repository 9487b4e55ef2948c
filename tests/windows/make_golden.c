/* Writes the reference table that the Windows host checks the DLL against:
 * every case is computed by the Linux build of the same sources, loaded with
 * dlopen. Each line holds the function name, the mode, the number of reports
 * the call made, the input doubles and the six doubles written, all numbers
 * as exact hexadecimal doubles (%a). The library's default report sink writes
 * one line per report to standard error, which is counted here.
 *
 *   make_golden path/to/libvantrel.so > tests/windows/golden.txt
 */
#define _POSIX_C_SOURCE 200809L
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

typedef void (*ShiftFunction)(int, double, double, double, double, double, double, double*, double*, double*,
                              double*, double*, double*);
typedef void (*WorldFunction)(int, double, double, double, double, double, double, double, double, double,
                              double, double, double, double*, double*, double*, double*, double*, double*);
typedef void (*ThreePointFunction)(double, double, double, double, double, double, double, double, double,
                                   double, double, double, double, double, double, double, double, double,
                                   double*, double*, double*, double*, double*, double*);

/* A fixed linear congruential sequence, so that the table never depends on
 * the C library's generator. */
static unsigned long long state = 20240601ULL;

static double Uniform(double low, double high) {
  state = state * 6364136223846793005ULL + 1442695040888963407ULL;
  const double unit = (double)(state >> 11) / 9007199254740992.0;
  return low + (high - low) * unit;
}

static void RandomPose(double pose[6]) {
  for (int i = 0; i < 3; ++i) pose[i] = Uniform(-1500.0, 1500.0);
  pose[3] = Uniform(-180.0, 180.0);
  pose[4] = Uniform(-89.0, 89.0);
  pose[5] = Uniform(-180.0, 180.0);
}

/* Standard error goes to a scratch file; each call's reports are the lines
 * added to it during the call. */
static off_t reportMark;

static void StartCall(void) {
  fflush(stderr);
  reportMark = lseek(STDERR_FILENO, 0, SEEK_END);
}

static int ReportsOfCall(void) {
  fflush(stderr);
  const off_t end = lseek(STDERR_FILENO, 0, SEEK_END);
  int lines = 0;
  char buffer[512];
  for (off_t at = reportMark; at < end;) {
    const ssize_t got = pread(STDERR_FILENO, buffer, sizeof buffer, at);
    if (got <= 0) break;
    for (ssize_t i = 0; i < got; ++i) lines += buffer[i] == '\n';
    at += got;
  }
  return lines;
}

static void PrintRow(const char* name, int mode, const double* inputs, int count, const double* outputs) {
  printf("%s %d %d", name, mode, ReportsOfCall());
  for (int i = 0; i < count; ++i) printf(" %a", inputs[i]);
  for (int i = 0; i < 6; ++i) printf(" %a", outputs[i]);
  printf("\n");
}

static void ShiftRow(const char* name, ShiftFunction f, int mode, const double s[6], const double p[6]) {
  double inputs[12];
  double r[6];
  for (int i = 0; i < 6; ++i) {
    inputs[i] = s[i];
    inputs[6 + i] = p[i];
    r[i] = p[i];
  }
  StartCall();
  f(mode, s[0], s[1], s[2], s[3], s[4], s[5], &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
  PrintRow(name, mode, inputs, 12, r);
}

static void WorldRow(WorldFunction f, int mode, const double w[6], const double s[6], const double p[6]) {
  double inputs[18];
  double r[6];
  for (int i = 0; i < 6; ++i) {
    inputs[i] = w[i];
    inputs[6 + i] = s[i];
    inputs[12 + i] = p[i];
    r[i] = p[i];
  }
  StartCall();
  f(mode, w[0], w[1], w[2], w[3], w[4], w[5], s[0], s[1], s[2], s[3], s[4], s[5], &r[0], &r[1], &r[2], &r[3],
    &r[4], &r[5]);
  PrintRow("ShiftInWorld", mode, inputs, 18, r);
}

static void ThreePointRow(ThreePointFunction f, const double o[6], const double p[6], const double q[6]) {
  double inputs[18];
  double r[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 6; ++i) {
    inputs[i] = o[i];
    inputs[6 + i] = p[i];
    inputs[12 + i] = q[i];
  }
  StartCall();
  f(o[0], o[1], o[2], o[3], o[4], o[5], p[0], p[1], p[2], p[3], p[4], p[5], q[0], q[1], q[2], q[3], q[4], q[5],
    &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
  PrintRow("VBInterface", 0, inputs, 18, r);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s path/to/libvantrel.so\n", argv[0]);
    return 2;
  }
  FILE* console = fdopen(dup(STDERR_FILENO), "w");
  FILE* reports = tmpfile();
  if (!console || !reports || dup2(fileno(reports), STDERR_FILENO) < 0) {
    fprintf(stderr, "cannot redirect the reports\n");
    return 1;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    fprintf(console, "cannot load %s: %s\n", argv[1], dlerror());
    return 1;
  }
  /* Function pointers travel through void* here as POSIX guarantees they can. */
  ShiftFunction inBase;
  ShiftFunction inTool;
  WorldFunction inWorld;
  ThreePointFunction threePoint;
  *(void**)&inBase = dlsym(library, "ShiftInBase");
  *(void**)&inTool = dlsym(library, "ShiftInTool");
  *(void**)&inWorld = dlsym(library, "ShiftInWorld");
  *(void**)&threePoint = dlsym(library, "VBInterface");
  if (!inBase || !inTool || !inWorld || !threePoint) {
    fprintf(console, "%s lacks one of the four functions\n", argv[1]);
    return 1;
  }

  printf("# name mode reports inputs... outputs(6); regenerate with scripts/windows/make_golden.sh\n");

  /* Hand-picked poses: the identity, a half turn, both gimbal poles and a
   * general pose. */
  static const double fixedPoses[][6] = {
      {0, 0, 0, 0, 0, 0},          {100, 0, 0, 90, 0, 0},         {10, 0, 0, 0, 0, 0},
      {250, -40, 975, 180, 0, 0},  {12.5, 33.25, -7, 30, 90, 0},  {-400, 20, 600, -45, -90, 10},
      {812, -233, 1044, 12, 34, 56}, {0.001, -0.002, 0.003, -179, 1, 179},
  };
  const int fixedCount = (int)(sizeof fixedPoses / sizeof fixedPoses[0]);
  static const int modes[] = {0, 1, 2, -1};

  for (int m = 0; m < 4; ++m) {
    for (int i = 0; i < fixedCount; ++i) {
      const double* s = fixedPoses[i];
      const double* p = fixedPoses[(i + 3) % fixedCount];
      ShiftRow("ShiftInBase", inBase, modes[m], s, p);
      ShiftRow("ShiftInTool", inTool, modes[m], s, p);
      WorldRow(inWorld, modes[m], fixedPoses[(i + 5) % fixedCount], s, p);
    }
  }
  for (int k = 0; k < 24; ++k) {
    double w[6], s[6], p[6];
    RandomPose(w);
    RandomPose(s);
    RandomPose(p);
    const int mode = k % 2;
    ShiftRow("ShiftInBase", inBase, mode, s, p);
    ShiftRow("ShiftInTool", inTool, mode, s, p);
    WorldRow(inWorld, mode, w, s, p);
  }

  /* Not-a-number angles: reported on both platforms, and the values written
   * must agree too. */
  {
    const double nan = __builtin_nan("");
    const double finite[6] = {100, 0, 0, 90, 0, 0};
    const double withNan[6] = {10, 0, 0, nan, 0, 0};
    for (int mode = 0; mode < 2; ++mode) {
      ShiftRow("ShiftInBase", inBase, mode, withNan, finite);
      ShiftRow("ShiftInBase", inBase, mode, finite, withNan);
      ShiftRow("ShiftInTool", inTool, mode, withNan, finite);
      ShiftRow("ShiftInTool", inTool, mode, finite, withNan);
      WorldRow(inWorld, mode, finite, withNan, finite);
      WorldRow(inWorld, mode, withNan, finite, finite);
    }
  }

  /* The angles of taught poses are ignored, even when not a number. */
  {
    const double nan = __builtin_nan("");
    const double origin[6] = {10, 20, 30, nan, 0, 0};
    const double onX[6] = {10, 25, 30, 0, nan, 0};
    const double inPlane[6] = {0, 20, 30, 0, 0, nan};
    ThreePointRow(threePoint, origin, onX, inPlane);
  }

  static const double taught[][3][6] = {
      {{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}},
      {{10, 20, 30, 0, 0, 0}, {10, 25, 30, 0, 0, 0}, {0, 20, 30, 0, 0, 0}},
      {{0, 0, 0, 5, 6, 7}, {2, 0, 0, 8, 9, 10}, {5, 3, 0, 11, 12, 13}},
      {{0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, {0, 0, 2, 0, 0, 0}},
      {{100, 200, 300, 0, 0, 0}, {110, 210, 290, 0, 0, 0}, {90, 215, 305, 0, 0, 0}},
      {{1, 2, 3, 0, 0, 0}, {4, 2, 3, 0, 0, 0}, {1, 2, 3, 0, 0, 0}},
  };
  for (int i = 0; i < (int)(sizeof taught / sizeof taught[0]); ++i) {
    ThreePointRow(threePoint, taught[i][0], taught[i][1], taught[i][2]);
  }
  for (int k = 0; k < 16; ++k) {
    double o[6], p[6], q[6];
    RandomPose(o);
    RandomPose(p);
    RandomPose(q);
    ThreePointRow(threePoint, o, p, q);
  }

  dlclose(library);
  return 0;
}
