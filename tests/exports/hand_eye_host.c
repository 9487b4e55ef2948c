/* Loads the shared library at run time, as a host application does, and
 * calls the hand-eye functions (ordinals 40 and 41) through the addresses it
 * finds by name. The views are computed here from a known camera and target
 * with matrices of its own; each mount, each equation and each observation
 * form must give them back within 1e-9. Bad arguments must return -2 and
 * leave every output as it was, no answer must write not-a-number.
 * Usage: test_hand_eye_host <path of the shared library> */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "exports/vantrel.h"
#include "tests/exports/host_support.h"

/* Computes what a camera would see for six robot poses from a known camera and target, writes the
   views in one of three forms and lets both calibration functions find camera and target again.
   The report handler stores what it is told in a struct on main's stack, and the checks read it
   after each call, having reset its count where the count matters. The refusal checks reuse the
   poses and the matrix views that the last round of the main loop left behind. Two special motions
   and a mix-up of inputs follow, before the handler is removed. */
typedef int(VANTREL_CALL* Calibrate)(int, int, int, const double*, const double*, double, int, double, double,
                                     double, double, double*, double*, double*, double*, double*);
typedef void(VANTREL_CALL* SetHandler)(VantrelReportHandler, void*);

/* ---- the independent computation ---- */
static double Radians(double degrees) { return degrees * 3.141592654 / 180.0; }

/* The 4x4 matrix of a pose, R = Rz(A) Ry(B) Rx(C), row by row. */
static void MatrixOf(const double* p, double* m) {
  const double ca = cos(Radians(p[3])), sa = sin(Radians(p[3]));
  const double cb = cos(Radians(p[4])), sb = sin(Radians(p[4]));
  const double cc = cos(Radians(p[5])), sc = sin(Radians(p[5]));
  /* The matrix is stored row by row: the rotation at 0 to 2, 4 to 6 and 8 to 10, the translation
     at 3, 7 and 11. */
  m[0] = ca * cb;
  m[1] = ca * sb * sc - sa * cc;
  m[2] = ca * sb * cc + sa * sc;
  m[4] = sa * cb;
  m[5] = sa * sb * sc + ca * cc;
  m[6] = sa * sb * cc - ca * sc;
  m[8] = -sb;
  m[9] = cb * sc;
  m[10] = cb * cc;
  m[3] = p[0];
  m[7] = p[1];
  m[11] = p[2];
  m[12] = m[13] = m[14] = 0.0;
  m[15] = 1.0;
}

/* The product applies b first and then a. It must not share memory with either, because each
   element is cleared before the sum reads the inputs. */
static void Multiply(const double* a, const double* b, double* product) {
  int i, j, k;
  for (i = 0; i < 4; ++i)
    for (j = 0; j < 4; ++j) {
      product[4 * i + j] = 0.0;
      for (k = 0; k < 4; ++k) product[4 * i + j] += a[4 * i + k] * b[4 * k + j];
    }
}

/* Holds for rigid poses only: the inverse of a rotation is its transpose, and the translation
   becomes minus the transpose times the old one. Without a turn, (40, -30, 90) becomes (-40, 30,
   -90). The two matrices must not overlap. */
static void Invert(const double* m, double* inverse) {
  int i, j;
  for (i = 0; i < 3; ++i) {
    for (j = 0; j < 3; ++j) inverse[4 * i + j] = m[4 * j + i];
    inverse[4 * i + 3] = -(m[i] * m[3] + m[4 + i] * m[7] + m[8 + i] * m[11]);
  }
  inverse[12] = inverse[13] = inverse[14] = 0.0;
  inverse[15] = 1.0;
}

/* The unit quaternion w, x, y, z of the rotation block, w >= 0. */
static void QuaternionOf(const double* m, double* q) {
  /* The trace is 4w² - 1, so a positive one means that w is large enough to divide by. Otherwise
     the largest diagonal element picks the largest of x, y and z as divisor. */
  const double trace = m[0] + m[5] + m[10];
  double s;
  if (trace > 0.0) {
    s = 2.0 * sqrt(1.0 + trace);
    q[0] = 0.25 * s;
    q[1] = (m[9] - m[6]) / s;
    q[2] = (m[2] - m[8]) / s;
    q[3] = (m[4] - m[1]) / s;
  } else if (m[0] > m[5] && m[0] > m[10]) {
    /* A half turn about x has the diagonal 1, -1, -1 and the trace -1, where the first branch
       would divide by zero. Here s = 2 sqrt(4) = 4 and x = 0.25 * 4 = 1. */
    s = 2.0 * sqrt(1.0 + m[0] - m[5] - m[10]);
    q[0] = (m[9] - m[6]) / s;
    q[1] = 0.25 * s;
    q[2] = (m[1] + m[4]) / s;
    q[3] = (m[2] + m[8]) / s;
  } else if (m[5] > m[10]) {
    s = 2.0 * sqrt(1.0 + m[5] - m[0] - m[10]);
    q[0] = (m[2] - m[8]) / s;
    q[1] = (m[1] + m[4]) / s;
    q[2] = 0.25 * s;
    q[3] = (m[6] + m[9]) / s;
  } else {
    s = 2.0 * sqrt(1.0 + m[10] - m[0] - m[5]);
    q[0] = (m[4] - m[1]) / s;
    q[1] = (m[2] + m[8]) / s;
    q[2] = (m[6] + m[9]) / s;
    q[3] = 0.25 * s;
  }
  /* A quaternion and its negative are the same rotation; w >= 0 picks the one whose angle is at
     most 180 degrees. */
  if (q[0] < 0.0) {
    q[0] = -q[0];
    q[1] = -q[1];
    q[2] = -q[2];
    q[3] = -q[3];
  }
}

/* The view m in form 0 (x, y, z, rx, ry, rz), 1 (x, y, z, w, qx, qy, qz) or
 * 2 (the matrix), its translation divided by scale. */
static int Written(const double* m, int form, double scale, double* values) {
  double q[4], v, angle;
  int i;
  if (form == 2) {
    /* Only the translation is scaled afterwards; the rotation has no unit and the bottom row must
       stay 0, 0, 0, 1. */
    for (i = 0; i < 16; ++i) values[i] = m[i];
    values[3] /= scale;
    values[7] /= scale;
    values[11] /= scale;
    return 16;
  }
  values[0] = m[3] / scale;
  values[1] = m[7] / scale;
  values[2] = m[11] / scale;
  QuaternionOf(m, q);
  if (form == 1) {
    for (i = 0; i < 4; ++i) values[3 + i] = q[i];
    return 7;
  }
  /* The length of the vector part is the sine of half the angle and w its cosine, so atan2 gives
     the half angle accurately for small turns too. */
  v = sqrt(q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  angle = 2.0 * atan2(v, q[0]);
  /* The rotation vector is the unit axis times the angle in radians: w = 0 with x = 1 gives (pi,
     0, 0). Without a turn there is no axis, and zeros avoid dividing 0 by 0. */
  for (i = 0; i < 3; ++i) values[3 + i] = v > 0.0 ? q[1 + i] / v * angle : 0.0;
  return 6;
}

/* Compares matrices and not angles, because different angles can describe one rotation, such as
   180 and -180 degrees. With the limit of 1e-9 used below, a length may be off by 1e-6. */
static double Difference(const double* pose, const double* truth) {
  double m[16], worst = 0.0;
  int i;
  MatrixOf(pose, m);
  for (i = 0; i < 12; ++i) {
    double d = fabs(m[i] - truth[i]);
    if (i % 4 == 3) d /= 1000.0; /* lengths relative to the cell's size */
    if (!(d <= worst)) worst = d;
  }
  return worst;
}

/* What the handler has seen: the number of reports, and the code and text of the latest one. */
struct Received {
  int count;
  int last;
  char text[512];
};

/* The context is the pointer given at registration. The text is copied, so the checks do not
   depend on how long the library keeps it. */
static void VANTREL_CALL Receive(int code, const char* utf8Text, void* context) {
  struct Received* received = (struct Received*)context;
  ++received->count;
  received->last = code;
  strncpy(received->text, utf8Text, sizeof received->text - 1);
  /* strncpy writes no end mark when the text fills the space it was given. */
  received->text[sizeof received->text - 1] = '\0';
}

#define POSES 6

int main(int argc, char** argv) {
  /* Both functions have the same signature, so the index can stand for the equation in the loops
     below. */
  Calibrate functions[2];
  SetHandler setHandler;
  static const double flange[POSES][6] = {{800, 0, 500, 0, 0, 180},      {850, 100, 450, 30, 20, 160},
                                          {750, -80, 520, -40, -15, -170}, {820, 60, 480, 10, 35, 175},
                                          {900, -20, 610, 120, -60, 30},  {700, 40, 400, -150, 10, -90}};
  static const double camera[6] = {40, -30, 90, 0, 5, 170}, target[6] = {900, 100, 0, 90, 0, 10};
  const double sentinel = -12345.5;
  double cameraMatrix[16], targetMatrix[16], f[16], inverse[16], step[16], view[16];
  /* Sized for the longest form, 16 values a view; the shorter forms are packed closely from the
     start. */
  double views[POSES * 16], poses[POSES * 6], outCamera[6], outTarget[6], residuals[2 * POSES], rms[2], sigma[12];
  struct Received received = {0, 0, {0}};
  int mount, form, equation, i, k, s;

  {
    const int opened = OpenLibrary(argc, argv);
    if (opened != 0) return opened;
  }
  LOAD(functions[0], "VantrelHandEye");
  LOAD(functions[1], "VantrelRobotWorldHandEye");
  LOAD(setHandler, "VantrelSetReportHandler");
  if (failures) return 1;
  setHandler(Receive, &received);
  memcpy(poses, flange, sizeof poses);

  /* Perfect views in metres against poses in millimetres. */
  MatrixOf(camera, cameraMatrix);
  MatrixOf(target, targetMatrix);
  for (mount = 0; mount <= 1; ++mount) {
    for (form = 0; form <= 2; ++form) {
      int per = 0;
      for (i = 0; i < POSES; ++i) {
        MatrixOf(flange[i], f);
        /* hand: camera⁻¹ · flange⁻¹ · target; fixed: camera⁻¹ · flange · target */
        Invert(cameraMatrix, inverse);
        if (mount == 0) {
          double flangeInverse[16];
          /* A camera on the hand sees the target through the inverse of the flange pose; a fixed
             one sees a target that the flange carries, so the pose itself is used. */
          Invert(f, flangeInverse);
          Multiply(inverse, flangeInverse, step);
        } else {
          Multiply(inverse, f, step);
        }
        Multiply(step, targetMatrix, view);
        /* The offset is worked out before the call returns, so the first view uses per = 0,
           harmless as i is 0 too, and the later ones use the length just returned. */
        per = Written(view, form, 1000.0, views + i * per);
      }
      for (equation = 0; equation <= 1; ++equation) {
        Fill(residuals, 2 * POSES, sentinel);
        received.count = 0;
        /* After the length scale of 1000 come hasAxisValue, axisValue, rotationWeight and two more
           settings, all left at 0. */
        s = functions[equation](mount, form, POSES, poses, views, 1000.0, 0, 0.0, 0.0, 0.0, 0.0, outCamera, outTarget,
                                residuals, rms, sigma);
        CHECK(s == 0, "perfect views are answered");
        CHECK(received.count == 0, "and make no report");
        CHECK(Difference(outCamera, cameraMatrix) < 1e-9, "the camera within 1e-9");
        CHECK(Difference(outTarget, targetMatrix) < 1e-9, "the target within 1e-9");
        CHECK(rms[0] < 1e-9 && rms[1] < 1e-9, "rms below 1e-9");
        /* The sentinel is negative, so a value of at least 0 also shows that the residual was
           written. */
        for (k = 0; k < 2 * POSES; ++k) CHECK(residuals[k] >= 0.0 && residuals[k] < 1e-9, "every residual written");
        for (k = 0; k < 12; ++k) CHECK(sigma[k] >= 0.0 && sigma[k] < 1e-6, "sigma written");
        /* residuals may be NULL */
        CHECK(functions[equation](mount, form, POSES, poses, views, 1000.0, 0, 0.0, 0.0, 0.0, 0.0, outCamera,
                                  outTarget, NULL, rms, sigma) == 0,
              "residuals NULL");
      }
      /* Swapping the mount is a different, wrong calibration: no longer exact. */
      if (form == 2) {
        s = functions[0](1 - mount, form, POSES, poses, views, 1000.0, 0, 0.0, 0.0, 0.0, 0.0, outCamera, outTarget,
                         residuals, rms, sigma);
        /* A caveat is allowed here as well as an answer; what counts is that the misfit is far
           above rounding. */
        CHECK(s >= 0 && rms[0] > 1e-3, "the other mount does not fit");
      }
    }
  }

  /* Bad arguments: -2, nothing written. */
  {
    /* Read these tables by column: mount 2, form 3, two poses, a negative count, a zero scale and
       mount -1. Each column has one bad value, and i % 2 sends them to the two functions in turn. */
    const int mounts[] = {2, 0, 0, 0, 0, -1};
    const int forms[] = {0, 3, 0, 0, 0, 0};
    const int counts[] = {POSES, POSES, 2, -1, POSES, POSES};
    const double scales[] = {1.0, 1.0, 1.0, 1.0, 0.0, 1.0};
    double nanPoses[POSES * 6];
    for (i = 0; i < 6; ++i) {
      Fill(outCamera, 6, sentinel);
      Fill(outTarget, 6, sentinel);
      Fill(rms, 2, sentinel);
      Fill(sigma, 12, sentinel);
      Fill(residuals, 2 * POSES, sentinel);
      s = functions[i % 2](mounts[i], forms[i], counts[i], poses, views, scales[i], 0, 0.0, 0.0, 0.0, 0.0, outCamera,
                           outTarget, residuals, rms, sigma);
      CHECK(s == -2, "bad argument refused");
      CHECK(Untouched(outCamera, 6, sentinel) && Untouched(outTarget, 6, sentinel) && Untouched(rms, 2, sentinel) &&
                Untouched(sigma, 12, sentinel) && Untouched(residuals, 2 * POSES, sentinel),
            "nothing written for a bad argument");
    }
    /* A setting or count out of range is named. */
    {
      const char* names[] = {"lengthScale", "rotationWeight", "axisValue", "count"};
      const double scale[] = {1e308, 1000.0, 1000.0, 1000.0};
      const double weight[] = {0.0, 1e13, 0.0, 0.0};
      const double axisValue[] = {0.0, 0.0, -2e12, 0.0};
      /* The last count is far larger than the arrays, so it has to be refused before any pose is
         read. */
      const int count[] = {POSES, POSES, POSES, 1000001};
      for (i = 0; i < 4; ++i) {
        received.count = 0;
        s = functions[i % 2](0, 2, count[i], poses, views, scale[i], 1, axisValue[i], weight[i], 0.0, 0.0, outCamera,
                             outTarget, residuals, rms, sigma);
        /* One report with code 503 is expected, and its text must contain the name of the setting
           in that row. */
        CHECK(s == -2 && received.count == 1 && received.last == 503 && strstr(received.text, names[i]) != NULL,
              "a setting out of range refused, named");
        CHECK(Untouched(outCamera, 6, sentinel) && Untouched(sigma, 12, sentinel), "and nothing written");
      }
    }
    memcpy(nanPoses, poses, sizeof nanPoses);
    /* Index 22 is the B angle of the fourth pose, so the check has to reach into the list. */
    nanPoses[6 * 3 + 4] = NAN;
    received.count = 0;
    s = functions[0](0, 2, POSES, nanPoses, views, 1000.0, 0, 0.0, 0.0, 0.0, 0.0, outCamera, outTarget, residuals, rms,
                     sigma);
    CHECK(s == -2 && received.count == 1 && received.last == 443, "a pose not finite refused with its report");
    CHECK(Untouched(outCamera, 6, sentinel), "and nothing written");
    /* The value stays finite, but the rotation block of the third view is no longer a rotation. */
    views[16 * 2 + 5] += 0.5;
    received.count = 0;
    s = functions[1](0, 2, POSES, poses, views, 1000.0, 0, 0.0, 0.0, 0.0, 0.0, outCamera, outTarget, residuals, rms,
                     sigma);
    CHECK(s == -2 && received.count == 1 && received.last == 445, "a view that is no pose refused with its report");
    CHECK(functions[0](0, 2, POSES, NULL, views, 1000.0, 0, 0.0, 0.0, 0.0, 0.0, outCamera, outTarget, residuals, rms,
                       sigma) == -2,
          "NULL poses");
    CHECK(functions[0](0, 2, POSES, poses, views, 1000.0, 0, 0.0, 0.0, 0.0, 0.0, outCamera, outTarget, residuals, rms,
                       NULL) == -2,
          "NULL sigma");
    CHECK(functions[0](0, 2, POSES, poses, views, 1000.0, 2, 0.0, 0.0, 0.0, 0.0, outCamera, outTarget, residuals, rms,
                       sigma) == -2,
          "hasAxisValue 2");
    /* The sentinels date from the loop over the mounts; every call since then was to be refused,
       so one look covers them all. */
    CHECK(Untouched(outCamera, 6, sentinel) && Untouched(residuals, 2 * POSES, sentinel), "still nothing written");
  }

  /* Pure translations: no answer, not-a-number everywhere. */
  {
    double matrices[4 * 16], moved[4 * 6];
    for (i = 0; i < 4; ++i) {
      for (k = 0; k < 6; ++k) moved[6 * i + k] = flange[1][k];
      /* The poses share one rotation and only shift, for the third by +20 in x and -12 in z, so no
         turn between two poses tells how the camera is mounted. */
      moved[6 * i] += 10.0 * i;
      moved[6 * i + 2] -= 3.0 * i * i;
      MatrixOf(moved + 6 * i, f);
      Invert(f, step);
      Invert(cameraMatrix, inverse);
      Multiply(inverse, step, view);
      Multiply(view, targetMatrix, matrices + 16 * i);
    }
    received.count = 0;
    /* The scale is 1 because these views were not divided by 1000. */
    s = functions[0](0, 2, 4, moved, matrices, 1.0, 0, 0.0, 0.0, 0.0, 0.0, outCamera, outTarget, residuals, rms,
                     sigma);
    CHECK(s == -1 && received.last == 640, "pure translations give no answer");
    /* Only not-a-number differs from itself. Four poses have eight residuals, so index 7 is the
       last, as 11 is for sigma. */
    CHECK(outCamera[0] != outCamera[0] && sigma[11] != sigma[11] && residuals[7] != residuals[7] && rms[1] != rms[1],
          "not-a-number written");
  }

  /* Turns about the base's z axis only: a caveat, the camera's coordinate
   * along the flange's z free (infinite 1 sigma) until it is given. */
  {
    double turning[4 * 6], matrices[4 * 16];
    for (i = 0; i < 4; ++i) {
      /* The turns are -35, 5, 45 and 85 degrees. With B = 0 and C = 180 the flange's z points
         straight down in every pose, so all the turns share one direction. */
      const double a = 40.0 * i - 35.0;
      const double p[6] = {800 + a, 2 * a, 500, a, 0, 180};
      memcpy(turning + 6 * i, p, sizeof p);
      MatrixOf(p, f);
      Invert(f, step);
      Invert(cameraMatrix, inverse);
      Multiply(inverse, step, view);
      Multiply(view, targetMatrix, matrices + 16 * i);
    }
    received.count = 0;
    s = functions[0](0, 2, 4, turning, matrices, 1.0, 0, 0.0, 0.0, 0.0, 0.0, outCamera, outTarget, residuals, rms,
                     sigma);
    CHECK(s == 1 && received.count >= 1, "parallel axes are a caveat with a report");
    /* Adding d to the camera's z and taking d from the target's z gives the same views, so the
       data cannot fix either; the free value shows as an infinite sigma. */
    CHECK(isinf(sigma[2]), "the camera's z is free");
    /* hasAxisValue is 1 now and passes the true 90. The status stays 1, since the axes are still
       parallel. */
    s = functions[0](0, 2, 4, turning, matrices, 1.0, 1, camera[2], 0.0, 0.0, 0.0, outCamera, outTarget, residuals,
                     rms, sigma);
    CHECK(s == 1 && Difference(outCamera, cameraMatrix) < 1e-9, "given its height, the camera is exact");
  }

  /* The robot poses given as the views (degrees read as radians): answered,
   * with the caveat that no real calibration has such residuals. */
  for (equation = 0; equation <= 1; ++equation) {
    received.count = 0;
    /* Form 0 has six values a view, as many as a pose, so the sizes do not give the mix-up away. */
    s = functions[equation](0, 0, POSES, poses, poses, 1000.0, 0, 0.0, 0.0, 0.0, 0.0, outCamera, outTarget,
                            residuals, rms, sigma);
    CHECK(s == 1 && received.last == 677 && rms[1] > 5.0, "implausible residuals are a caveat with report 677");
    /* The hint must stand within the first 511 bytes of the report, as the handler keeps no more. */
    CHECK(strstr(received.text, "vertauschte Posen und Ansichten") != NULL, "the hint is given (German by default)");
  }
  /* The handler's context points to a local variable of main, so it is removed before main
     returns. */
  setHandler(NULL, NULL);

  if (failures) {
    fprintf(stderr, "%d failures\n", failures);
    return 1;
  }
  printf("hand-eye host: all checks passed\n");
  return 0;
}
