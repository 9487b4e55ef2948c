/* Loads the shared library at run time, as a host application does, and
 * calls VantrelBaseFromPointsReport (ordinal 72) through the address it finds
 * by name. The points are placed here around a known base, with offsets
 * whose least-squares line and plane are that base's own axes, so that the
 * base, the residuals and the figures are known in closed form; they must
 * come back within 1e-9. One point in each list must give
 * VantrelBaseFromPoints's base, no answer must write not-a-number, and a bad
 * argument must return -2 and leave every output as it was.
 * Usage: test_base_report_host <path of the shared library> */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "exports/vantrel.h"
#include "tests/exports/host_support.h"

typedef int(VANTREL_CALL* BaseReport)(const double*, int, const double*, int, const double*, double, double, double*,
                                      double*, double*, double*, double*);
typedef int(VANTREL_CALL* ThreePointBase)(const double*, const double*, const double*, double*);

static int Near(double actual, double expected, double tolerance) {
  return fabs(actual - expected) <= tolerance * (fabs(expected) > 1.0 ? fabs(expected) : 1.0);
}

/* The base: its rotation R = Rz(A) Ry(B) Rx(C) row by row and its origin. */
static const double kBase[6] = {812.5, -340.25, 97.0, 30.0, 10.0, -5.0};

static void Place(const double* base, double x, double y, double z, double* out) {
  const double k = 3.141592654 / 180.0;
  const double ca = cos(base[3] * k), sa = sin(base[3] * k), cb = cos(base[4] * k), sb = sin(base[4] * k);
  const double cc = cos(base[5] * k), sc = sin(base[5] * k);
  const double r[9] = {ca * cb, ca * sb * sc - sa * cc, ca * sb * cc + sa * sc, sa * cb, sa * sb * sc + ca * cc,
                       sa * sb * cc - ca * sc, -sb, cb * sc, cb * cc};
  int i;
  for (i = 0; i < 3; ++i) out[i] = base[i] + r[3 * i] * x + r[3 * i + 1] * y + r[3 * i + 2] * z;
}

int main(int argc, char** argv) {
  BaseReport report;
  ThreePointBase three;
  /* Base coordinates: X points at 300 and 600 off the line by e across it,
   * XY points at (a, b) and (c, d) off the plane by h, in pairs of opposite
   * offsets, so that the fit is the base itself. */
  const double e = 0.03, h = 0.05, a = 150.0, b = 400.0, c = -100.0, d = 250.0;
  const double xs[4][3] = {{300, e, 0}, {300, -e, 0}, {600, 0, e}, {600, 0, -e}};
  const double xys[4][3] = {{a, b, h}, {a, b, -h}, {c, d, h}, {c, d, -h}};
  double origin[3], onX[12], inXY[12], base[6], figures[15], residuals[32], leaveOneOut[8], undetermined[9];
  int i, k, status;
  {
    const int opened = OpenLibrary(argc, argv);
    if (opened != 0) return opened;
  }
  LOAD(report, "VantrelBaseFromPointsReport");
  LOAD(three, "VantrelBaseFromPoints");
  if (failures) return 1;

  Place(kBase, 0, 0, 0, origin);
  for (k = 0; k < 4; ++k) {
    Place(kBase, xs[k][0], xs[k][1], xs[k][2], onX + 3 * k);
    Place(kBase, xys[k][0], xys[k][1], xys[k][2], inXY + 3 * k);
  }
  status = report(origin, 4, onX, 4, inXY, 15.0, 1.0, base, figures, residuals, leaveOneOut, undetermined);
  CHECK(status == VANTREL_ANSWERED, "answered");
  for (i = 0; i < 6; ++i) CHECK(Near(base[i], kBase[i], 1e-9), "the base itself");
  for (k = 0; k < 8; ++k) CHECK(Near(residuals[4 * k + 3], k < 4 ? e : h, 1e-9), "residual lengths");
  {
    /* The closed form of the figures for these points (see the header). */
    const double squares = 4 * e * e + 4 * h * h, noise = sqrt(squares / 9.0);
    const double sx = 2 * 300.0 * 300.0 + 2 * 600.0 * 600.0, sumX = 1800.0;
    const double sy = 2 * b * b + 2 * d * d, sumY = 2 * b + 2 * d, coupling = 2 * a * b + 2 * c * d;
    const double degrees = 180.0 / 3.141592653589793;
    /* Per noise component, the turn about z and y from the line, about x
     * from the plane and the y turn it inherits. */
    double gz2 = sumX * sumX / (sx * sx), gy2, gx2, gyx;
    const double qx[4] = {300, 300, 600, 600}, q2[4] = {b, b, d, d};
    for (k = 0; k < 4; ++k) gz2 += qx[k] * qx[k] / (sx * sx);
    gy2 = gz2;
    /* gx = q2/sy for the XY heights, -sumY/sy for the origin's z, plus
     * coupling/sy times gy (which is -q1/sx on the X points' z and sumX/sx
     * on the origin's z). */
    gyx = coupling / sy;
    gx2 = 0.0;
    for (k = 0; k < 4; ++k) gx2 += (q2[k] / sy) * (q2[k] / sy);
    for (k = 0; k < 4; ++k) gx2 += (gyx * -qx[k] / sx) * (gyx * -qx[k] / sx);
    gx2 += (-sumY / sy + gyx * sumX / sx) * (-sumY / sy + gyx * sumX / sx);
    CHECK(Near(figures[0], sqrt(squares / 8.0), 1e-9), "rms");
    CHECK(Near(figures[1], h, 1e-9), "max");
    for (i = 0; i < 3; ++i) CHECK(Near(figures[4 + i], noise, 1e-9), "origin sigma");
    CHECK(Near(figures[10], noise * sqrt(gx2) * degrees, 1e-9), "turn sigma about X");
    CHECK(Near(figures[11], noise * sqrt(gy2) * degrees, 1e-9), "turn sigma about Y");
    CHECK(Near(figures[12], noise * sqrt(gz2) * degrees, 1e-9), "turn sigma about Z");
    CHECK(fabs(figures[13]) < 1e-9, "square");
    CHECK(figures[14] == 0.0 && isnan(undetermined[0]), "nothing undetermined");
    for (k = 0; k < 8; ++k) CHECK(isfinite(leaveOneOut[k]) && leaveOneOut[k] > 0.0, "leave-one-out errors");
  }

  /* One point in each: the three-point base. */
  {
    double threeBase[6];
    CHECK(three(origin, onX, inXY, threeBase) == VANTREL_ANSWERED, "three-point base");
    CHECK(report(origin, 1, onX, 1, inXY, 15.0, 1.0, base, figures, NULL, NULL, NULL) == VANTREL_ANSWERED,
          "one point in each");
    for (i = 0; i < 6; ++i) CHECK(Near(base[i], threeBase[i], 1e-9), "three points give the three-point base");
    CHECK(isnan(figures[4]), "no sigma without redundancy");
  }

  /* The XY points on the X line: no answer, not-a-number, the line named. */
  status = report(origin, 2, onX, 2, onX + 6, 15.0, 1.0, base, figures, residuals, leaveOneOut, undetermined);
  CHECK(status == VANTREL_NO_ANSWER, "no answer on one line");
  CHECK(isnan(base[0]) && isnan(base[5]) && isnan(figures[0]) && isnan(residuals[3]) && isnan(leaveOneOut[0]),
        "no answer writes not-a-number");
  CHECK(figures[14] == 1.0 && isfinite(undetermined[0]) && isnan(undetermined[3]), "the free axis named");

  /* Bad arguments: -2 and nothing written. */
  {
    const double sentinel = 4711.0;
    double nanPoints[12];
    memcpy(nanPoints, onX, sizeof nanPoints);
    nanPoints[7] = NAN;
    for (i = 0; i < 6; ++i) base[i] = sentinel;
    for (i = 0; i < 15; ++i) figures[i] = sentinel;
    CHECK(report(origin, 0, onX, 4, inXY, 15.0, 1.0, base, figures, NULL, NULL, NULL) == VANTREL_BAD_ARGUMENT,
          "no X points");
    CHECK(report(origin, 4, onX, 4, NULL, 15.0, 1.0, base, figures, NULL, NULL, NULL) == VANTREL_BAD_ARGUMENT,
          "null XY points");
    CHECK(report(origin, 4, nanPoints, 4, inXY, 15.0, 1.0, base, figures, NULL, NULL, NULL) == VANTREL_BAD_ARGUMENT,
          "not a number");
    CHECK(report(origin, 4, onX, 4, inXY, -1.0, 1.0, base, figures, NULL, NULL, NULL) == VANTREL_BAD_ARGUMENT,
          "negative threshold");
    CHECK(report(origin, 4, onX, 4, inXY, 15.0, 1.0, base, NULL, NULL, NULL, NULL) == VANTREL_BAD_ARGUMENT,
          "null figures");
    for (i = 0; i < 6; ++i) CHECK(base[i] == sentinel, "nothing written to base");
    for (i = 0; i < 15; ++i) CHECK(figures[i] == sentinel, "nothing written to figures");
  }

  if (failures != 0) {
    fprintf(stderr, "%d checks failed\n", failures);
    return 1;
  }
  printf("base report host: all checks passed\n");
  return 0;
}
