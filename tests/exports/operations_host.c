/* Loads the shared library at run time, as a host application does, and calls
 * every function from ordinal 6 on through the address it finds by name
 * (dlsym, or GetProcAddress on Windows). The numbers are checked against a
 * computation of its own within 1e-9 (angles in the library's convention,
 * degrees times 3.141592654 / 180), every bad argument must return -2 and
 * leave the outputs as they were.
 * Usage: test_operations_host <path of the shared library> */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "exports/vantrel.h"
#include "tests/exports/host_support.h"

/* Compares value by value and goes on after a mismatch, so one call can add several failures. The
   test is written as a negated <= so that a NaN on either side fails, where a plain > would let it
   pass. A tolerance of 0.0 asks for equal values. */
static void ExpectNear(const char* what, const double* actual, const double* expected, int count, double tolerance) {
  int i;
  for (i = 0; i < count; ++i) {
    if (!(fabs(actual[i] - expected[i]) <= tolerance)) {
      fprintf(stderr, "%s: value %d is %.15g, expected %.15g\n", what, i, actual[i], expected[i]);
      ++failures;
    }
  }
}

/* ---- the library's functions, found by name ---- */
typedef int(VANTREL_CALL* Compose)(const double*, const double*, double*);
typedef int(VANTREL_CALL* Unary)(const double*, double*);
typedef int(VANTREL_CALL* Transform)(const double*, int, const double*, double*);
typedef int(VANTREL_CALL* Base)(const double*, const double*, const double*, double*);
/* In order: method, point count, the points to move, the points to meet, then the outputs: the
   pose, one distance per point after the fit (may be NULL) and the rms. */
typedef int(VANTREL_CALL* Fit)(int, int, const double*, const double*, double*, double*, double*);
/* In order: pose count, flange poses of six values each, then the outputs: the tool point in the
   flange, the fixed point it touches and the rms. */
typedef int(VANTREL_CALL* Tool)(int, const double*, double*, double*, double*);
typedef int(VANTREL_CALL* ToolReport)(int, const double*, double, double*, double*, double*, double*, double*,
                                      double*);
typedef int(VANTREL_CALL* Axes)(const double*, const double*, int, double*);
typedef int(VANTREL_CALL* AllAxes)(const double*, const double*, double*, int*);
/* The third array is the set of axis angles to stay close to, the int a mode of 0 or 1. The last
   output receives the chosen configuration, or -1 when none reaches the target. */
typedef int(VANTREL_CALL* Nearest)(const double*, const double*, const double*, int, double*, int*);
typedef int(VANTREL_CALL* Forward)(const double*, const double*, double*);
typedef const char*(VANTREL_CALL* StatusText)(int);
typedef const char*(VANTREL_CALL* Version)(void);
typedef int(VANTREL_CALL* Language)(const char*);
typedef void(VANTREL_CALL* SetHandler)(VantrelReportHandler, void*);

/* Set by main just before it runs CheckRotationForms and CheckInputRange, which call through it
   without testing it. Both pass NULL at their end so that the library keeps no pointer to their
   local Received. */
static SetHandler formsHandler;

/* ---- the independent computation ---- */
static double Radians(double degrees) { return degrees * 3.141592654 / 180.0; }

/* The 4x4 matrix of a pose, R = Rz(A) Ry(B) Rx(C), row by row. */
static void MatrixOf(const double* p, double* m) {
  /* These go through Radians and so use the shortened pi. A right angle is therefore not exact:
     Radians(90) is 1.570796327, and its cosine is about -2e-10 instead of 6e-17. */
  const double ca = cos(Radians(p[3])), sa = sin(Radians(p[3]));
  const double cb = cos(Radians(p[4])), sb = sin(Radians(p[4]));
  const double cc = cos(Radians(p[5])), sc = sin(Radians(p[5]));
  const double rz[9] = {ca, -sa, 0, sa, ca, 0, 0, 0, 1};
  const double ry[9] = {cb, 0, sb, 0, 1, 0, -sb, 0, cb};
  const double rx[9] = {1, 0, 0, 0, cc, -sc, 0, sc, cc};
  double zy[9];
  int i, j, k;
  for (i = 0; i < 3; ++i)
    for (j = 0; j < 3; ++j) {
      zy[3 * i + j] = 0.0;
      for (k = 0; k < 3; ++k) zy[3 * i + j] += rz[3 * i + k] * ry[3 * k + j];
    }
  for (i = 0; i < 3; ++i) {
    for (j = 0; j < 3; ++j) {
      m[4 * i + j] = 0.0;
      for (k = 0; k < 3; ++k) m[4 * i + j] += zy[3 * i + k] * rx[3 * k + j];
    }
    m[4 * i + 3] = p[i];
  }
  /* The translation sits in the fourth column, so elements 12 to 14 of the row-by-row layout stay
     0 and the last is 1. The refusal checks further down spoil exactly such entries. */
  m[12] = m[13] = m[14] = 0.0;
  m[15] = 1.0;
}

/* The product must not share storage with a or b, because its entries are zeroed and summed while
   the factors are still being read. The order is that of the poses: a times b applies b first. */
static void Multiply(const double* a, const double* b, double* product) {
  int i, j, k;
  for (i = 0; i < 4; ++i)
    for (j = 0; j < 4; ++j) {
      product[4 * i + j] = 0.0;
      for (k = 0; k < 4; ++k) product[4 * i + j] += a[4 * i + k] * b[4 * k + j];
    }
}

/* Treats the point as having a fourth coordinate of 1, so the translation is added. moved must be
   another array than point: moved[0] is written before point[0] is read for the next row. */
static void Apply(const double* m, const double* point, double* moved) {
  int i;
  for (i = 0; i < 3; ++i) moved[i] = m[4 * i] * point[0] + m[4 * i + 1] * point[1] + m[4 * i + 2] * point[2] + m[4 * i + 3];
}

static const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

/* The arm of examples/arm.json. */
static const double kArm[36] = {150, 600, 115, 620, 100, 450,
                                185, 35, 154, 350, 130, 350,
                                -185, -155, -130, -350, -130, -350,
                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 150, 0, 0, 0};

/* ---- reports ---- */
struct Received {
  /* Counts reports even past the eight that codes can hold, so a check for an exact number still
     works. The checks set it to 0 before a call whose reports they examine. */
  int count;
  int codes[8];
  char last[160];
  void* context;
};

/* Copies the text, cut to 159 bytes and a terminator, so that it can be compared after the call
   has returned. Only the last one is kept: after the pair 117, 601 it is the text of 601. */
static void VANTREL_CALL Receive(int code, const char* utf8Text, void* context) {
  struct Received* received = (struct Received*)context;
  if (received->count < 8) received->codes[received->count] = code;
  ++received->count;
  received->context = context;
  snprintf(received->last, sizeof received->last, "%s", utf8Text);
}

/* ---- the rotation forms (ordinals 22 to 26) ---- */
typedef int(VANTREL_CALL* FormCount)(const char*);
typedef int(VANTREL_CALL* ConvertPoses)(const char*, const char*, int, const double*, double*);
typedef int(VANTREL_CALL* InterpolatePoses)(const char*, const double*, const double*, int, const double*, double*);
/* In order: form, pose count, poses, weights (NULL weighs them equally), then the outputs: the
   mean pose, the RMS distance of the positions from it and the RMS angle in degrees. */
typedef int(VANTREL_CALL* MeanPose)(const char*, int, const double*, const double*, double*, double*, double*);
typedef int(VANTREL_CALL* PoseDistance)(const char*, const double*, const double*, double*, double*);

/* ---- every rotation form to every other (VantrelConvertPoses) ---- */
#define FORM_COUNT 53
/* The cases CheckEveryRotationForm builds: 3 half or nearly half turns, 4 quaternions, 3 offsets
   times 2 signs near pitch pi/2, and 1 pose with B = -90, which makes 3 + 4 + 6 + 1 = 14. A new
   case needs this number raised, since the arrays are sized by it. */
#define EDGE_COUNT 14

/* Filled by ListForms, which must run before anything walks this table. Sixteen bytes just fit the
   longest names, quaternion-xyzw and rotation-vector, at 15 characters and a terminator. */
static char formNames[FORM_COUNT][16];

/* Fills the 5 named forms first, then the Euler forms: 3 * 2 * 2 = 12 axis sequences, for moving
   and fixed axes, in degrees and radians, so 48. Together that is FORM_COUNT, 53. */
static void ListForms(void) {
  static const char* const others[5] = {"pose", "matrix", "quaternion", "quaternion-xyzw", "rotation-vector"};
  int n = 0, radians, moving, a, b, c;
  for (; n < 5; ++n) strcpy(formNames[n], others[n]);
  for (radians = 0; radians < 2; ++radians)
    for (moving = 1; moving >= 0; --moving)
      for (a = 0; a < 3; ++a)
        for (b = 0; b < 3; ++b)
          for (c = 0; c < 3; ++c) {
            const char base = moving ? 'X' : 'x';
            /* Two equal neighbours would merge into one turn and leave a sequence that cannot
               reach each rotation. The first and third axis may be equal, as in XYX. */
            if (a == b || b == c) continue;
            snprintf(formNames[n++], sizeof formNames[0], "euler-%c%c%c%s", base + a, base + b, base + c,
                     radians ? "-rad" : "");
          }
}

/* The number of doubles per pose: 16 for a matrix, 3 + 4 for a quaternion, 3 + 3 otherwise.
   Comparing only 10 characters covers both quaternion orders. An unknown name is not detected and
   gives 6. */
static int Width(const char* form) {
  if (strcmp(form, "matrix") == 0) return 16;
  return strncmp(form, "quaternion", 10) == 0 ? 7 : 6;
}

static void Product3(const double* a, const double* b, double* p) {
  int i, j, k;
  for (i = 0; i < 3; ++i)
    for (j = 0; j < 3; ++j) {
      p[3 * i + j] = 0.0;
      for (k = 0; k < 3; ++k) p[3 * i + j] += a[3 * i + k] * b[3 * k + j];
    }
}

/* A turn by angle about axis 0, 1 or 2 (x, y, z). */
static void AxisTurn(int axis, double angle, double* r) {
  /* The two other axes in cyclic order, which puts the minus sign in the right place for each
     axis. For axis 1, i is 2 and j is 0, so -sin lands in row 2, column 0, as in ry of MatrixOf. */
  const int i = (axis + 1) % 3, j = (axis + 2) % 3;
  int k;
  for (k = 0; k < 9; ++k) r[k] = 0.0;
  r[4 * axis] = 1.0;
  r[3 * i + i] = cos(angle);
  r[3 * i + j] = -sin(angle);
  r[3 * j + i] = sin(angle);
  r[3 * j + j] = cos(angle);
}

static void QuaternionTurn(double w, double x, double y, double z, double* r) {
  /* Dividing by the length first means a quaternion that is a rounding step away from length 1
     still gives a rotation. Length 0 would give NaN here, which AngleBetween turns into the
     largest angle and so into a failure. */
  const double n = sqrt(w * w + x * x + y * y + z * z);
  w /= n;
  x /= n;
  y /= n;
  z /= n;
  r[0] = 1 - 2 * (y * y + z * z);
  r[1] = 2 * (x * y - w * z);
  r[2] = 2 * (x * z + w * y);
  r[3] = 2 * (x * y + w * z);
  r[4] = 1 - 2 * (x * x + z * z);
  r[5] = 2 * (y * z - w * x);
  r[6] = 2 * (x * z - w * y);
  r[7] = 2 * (y * z + w * x);
  r[8] = 1 - 2 * (x * x + y * y);
}

/* The rotation of one pose's values in a form, computed here: moving Euler
 * axes (capitals) R = R1 R2 R3 in the order written, fixed axes R3 R2 R1;
 * the pose with its own degree, 3.141592654 / 180. */
static void RotationOf(const char* form, const double* v, double* r) {
  if (strcmp(form, "matrix") == 0) {
    int i, j;
    for (i = 0; i < 3; ++i)
      for (j = 0; j < 3; ++j) r[3 * i + j] = v[4 * i + j];
  } else if (strcmp(form, "pose") == 0) {
    double m[16];
    int i, j;
    MatrixOf(v, m);
    for (i = 0; i < 3; ++i)
      for (j = 0; j < 3; ++j) r[3 * i + j] = m[4 * i + j];
  } else if (strcmp(form, "quaternion") == 0) {
    QuaternionTurn(v[3], v[4], v[5], v[6], r);
  } else if (strcmp(form, "quaternion-xyzw") == 0) {
    /* Here w comes last, so it is moved to the front; x, y and z follow the position directly. */
    QuaternionTurn(v[6], v[3], v[4], v[5], r);
  } else if (strcmp(form, "rotation-vector") == 0) {
    const double angle = sqrt(v[3] * v[3] + v[4] * v[4] + v[5] * v[5]);
    /* The vector's length is the angle in radians and its direction the axis. Scaling by sin(angle
       / 2) / angle normalises the axis and applies the half-angle sine in one step; the zero
       vector needs its own case to avoid 0 / 0 and gives the identity. */
    const double s = angle == 0.0 ? 0.0 : sin(angle / 2) / angle;
    QuaternionTurn(cos(angle / 2), v[3] * s, v[4] * s, v[5] * s, r);
  } else {
    const char* seq = form + 6;
    /* The sequence starts after the 6 characters of "euler-". Capitals sort before small letters
       in ASCII, so a first letter up to 'Z' means moving axes. With "-rad" the name has 13
       characters, without it 9. */
    const int moving = seq[0] <= 'Z', radians = strlen(form) == 13;
    /* The Euler forms in degrees use pi to full double precision, unlike the pose with its
       shortened constant. Mixing the two up would already break the 1e-13 bound. */
    const double unit = radians ? 1.0 : 3.141592653589793 / 180.0;
    double turns[3][9], first[9];
    int k;
    for (k = 0; k < 3; ++k) AxisTurn(seq[k] - (moving ? 'X' : 'x'), v[3 + k] * unit, turns[k]);
    if (moving) {
      Product3(turns[0], turns[1], first);
      Product3(first, turns[2], r);
    } else {
      Product3(turns[2], turns[1], first);
      Product3(first, turns[0], r);
    }
  }
}

/* The angle of the turn between two rotations, from the norm of their
 * difference (exact near 0). */
static double AngleBetween(const double* p, const double* q) {
  /* For two rotations that differ by an angle t, the root of this sum is 2 * sqrt(2) * sin(t / 2).
     A quarter turn against the identity sums to 4, so d is 2 / 2.828 = 0.707, its arcsine 45
     degrees and the result 90. */
  double sum = 0.0, d;
  int k;
  for (k = 0; k < 9; ++k) sum += (p[k] - q[k]) * (p[k] - q[k]);
  d = sqrt(sum) / (2 * sqrt(2.0));
  /* Rounding can lift d slightly above 1 at a half turn, where asin would fail. A NaN also fails
     the comparison and takes the 1.0, so it comes out as pi and exceeds the bounds used here. */
  return 2 * asin(d < 1.0 ? d : 1.0);
}

/* The position of one pose's values (column 4 of the matrix). */
static void PositionOf(const char* form, const double* v, double* p) {
  const int matrix = strcmp(form, "matrix") == 0;
  int i;
  for (i = 0; i < 3; ++i) p[i] = matrix ? v[4 * i + 3] : v[i];
}

/* count poses in source converted to every form: each result's rotation
 * within 1e-13 rad of the input's (within the pose's guard, where its
 * extraction sets A to 0, 1.2e-4), the position unchanged, status 0. */
static void ConvertToEveryForm(ConvertPoses convert, const char* source, const double* values, int count,
                               double results[FORM_COUNT][EDGE_COUNT * 16]) {
  int t, n;
  for (t = 0; t < FORM_COUNT; ++t) {
    const char* target = formNames[t];
    /* Results are packed with the target's own width, not with 16 doubles per pose. The pointer
       steps below use these widths, and so can a later call that takes results[t] as its source. */
    const int in = Width(source), out = Width(target);
    char what[96];
    snprintf(what, sizeof what, "ConvertPoses %.15s -> %.15s answers", source, target);
    CHECK(convert(source, target, count, values, results[t]) == 0, what);
    for (n = 0; n < count; ++n) {
      double expected[9], got[9], p[3], q[3];
      double bound = 1e-13;
      RotationOf(source, values + n * in, expected);
      RotationOf(target, results[t] + n * out, got);
      PositionOf(source, values + n * in, p);
      PositionOf(target, results[t] + n * out, q);
      /* The first column holds cos A cos B and sin A cos B, so this root is |cos B|. Near B = 90
         or -90 only a combination of A and C is determined, and fixing A at 0 costs accuracy;
         hence the wider bound for this target. */
      if (strcmp(target, "pose") == 0 && sqrt(expected[0] * expected[0] + expected[3] * expected[3]) < 0.00011)
        bound = 1.2e-4;
      /* The positions are compared byte for byte, since a change of rotation form has no reason to
         touch them. The negated <= counts a bad angle even if it is not a number. */
      if (!(AngleBetween(expected, got) <= bound) || memcmp(p, q, sizeof p) != 0) {
        fprintf(stderr, "%s -> %s, pose %d: %.3g rad off\n", source, target, n, AngleBetween(expected, got));
        ++failures;
      }
      if (strcmp(target, "quaternion") == 0) CHECK(results[t][n * out + 3] >= 0.0, "quaternions have w >= 0");
    }
  }
}

/* The edge cases as matrices (a half turn with rows (0, -1, 0), (-1, 0, 0),
 * (0, 0, -1), a turn of pi - 1e-10 about z, quaternions with w = 0 and with
 * either sign of w, pitch pi/2 exactly and +-1e-12 off), converted to every
 * form; then each form's results to every form. */
static void CheckEveryRotationForm(ConvertPoses convert) {
  /* Each of the two large tables takes 53 * 14 * 16 doubles, about 95 kB. Static storage keeps
     them off the stack. */
  static double matrices[EDGE_COUNT * 16];
  static double inEveryForm[FORM_COUNT][EDGE_COUNT * 16], results[FORM_COUNT][EDGE_COUNT * 16];
  static const double rows[9] = {0, -1, 0, -1, 0, 0, 0, 0, -1};
  static const double quaternions[4][4] = {{0, 0.6, 0, 0.8}, {0, 0, -1, 0}, {-0.5, 0.5, -0.5, 0.5}, {0.3, 0.1, -0.9, 0.3}};
  static const double offsets[3] = {0.0, 1e-12, -1e-12};
  double r[EDGE_COUNT][9];
  int n = 0, k, i, j, s;
  ListForms();
  memcpy(r[n++], rows, sizeof rows);
  AxisTurn(2, 3.141592653589793 - 1e-10, r[n++]);
  AxisTurn(2, 3.141592653589793, r[n++]);
  for (k = 0; k < 4; ++k) QuaternionTurn(quaternions[k][0], quaternions[k][1], quaternions[k][2], quaternions[k][3], r[n++]);
  /* Pitch s * (pi / 2 + offset) with yaw 0.7 and roll -2.1, which puts the second axis on, just
     before and just past the point where the first and third axes line up, for both signs. */
  for (k = 0; k < 3; ++k)
    for (s = -1; s <= 1; s += 2) {
      double z[9], y[9], x[9], zy[9];
      AxisTurn(2, 0.7, z);
      AxisTurn(1, s * (3.141592653589793 / 2 + offsets[k]), y);
      AxisTurn(0, -2.1, x);
      Product3(z, y, zy);
      Product3(zy, x, r[n++]);
    }
  {
    /* Built by MatrixOf, so B = -90 in the shortened degree leaves cos B at about -2e-10: a matrix
       that is near the singular pitch without being on it. */
    const double pose[6] = {0, 0, 0, 123.0, -90.0, -37.5};
    double m[16];
    MatrixOf(pose, m);
    for (i = 0; i < 3; ++i)
      for (j = 0; j < 3; ++j) r[n][3 * i + j] = m[4 * i + j];
    ++n;
  }
  for (k = 0; k < n; ++k) {
    for (i = 0; i < 3; ++i) {
      for (j = 0; j < 3; ++j) matrices[16 * k + 4 * i + j] = r[k][3 * i + j];
      /* Gives each case its own position, so that mixed-up poses or coordinates show. Case 2, for
         instance, lies at 20, -5.5, -31. */
      matrices[16 * k + 4 * i + 3] = 10.0 * k - 25.5 * i;
    }
    matrices[16 * k + 12] = matrices[16 * k + 13] = matrices[16 * k + 14] = 0.0;
    matrices[16 * k + 15] = 1.0;
  }
  CHECK(n == EDGE_COUNT, "every edge case");
  ConvertToEveryForm(convert, "matrix", matrices, n, inEveryForm);
  /* The first pass left each form's own values in inEveryForm, so the second can start from each
     form in turn. That makes 53 * 53 conversions of 14 poses, and results is overwritten each
     round. */
  for (k = 0; k < FORM_COUNT; ++k) ConvertToEveryForm(convert, formNames[k], inEveryForm[k], n, results);
}

/* Against the own matrix of a pose: pose -> matrix, the quaternion of that
 * rotation (w first) back to the pose, a list with a refused pose, the
 * interpolation halfway, the mean of two, the distance, and -2 with nothing
 * written for every bad argument. */
static void CheckRotationForms(void) {
  FormCount formCount;
  ConvertPoses convert;
  InterpolatePoses interpolate;
  MeanPose mean;
  PoseDistance distance;
  static const double pose[6] = {10, -20, 30, 45, 30, -60};
  const double sentinel = -12345.5;
  double m[16], expected[16], q[14], back[12], out[32], length, degrees;
  struct Received received;
  int s;
  LOAD(formCount, "VantrelFormValueCount");
  LOAD(convert, "VantrelConvertPoses");
  LOAD(interpolate, "VantrelInterpolatePoses");
  LOAD(mean, "VantrelMeanPose");
  LOAD(distance, "VantrelPoseDistance");
  /* Stops before a function pointer that was not found is called. The counter is shared with the
     checks in main, so a failure there also ends this function early. */
  if (failures) return;
  CHECK(formCount("matrix") == 16 && formCount("quaternion-xyzw") == 7 && formCount("euler-zyz-rad") == 6 &&
            formCount("euler-ZZY") == 0 && formCount(NULL) == 0,
        "VantrelFormValueCount");
  CHECK(convert("pose", "matrix", 1, pose, m) == 0, "ConvertPoses pose -> matrix answers");
  MatrixOf(pose, expected);
  ExpectNear("ConvertPoses pose -> matrix", m, expected, 16, 1e-9);
  {
    double two[32];
    /* The real part from the diagonal sum of the rotation, valid while that sum is well above -1.
       For this pose the sum is about 1.09 and w about 0.72. The x part below is the difference of
       elements 9 and 6 divided by 4w. */
    const double w = sqrt(1.0 + m[0] + m[5] + m[10]) / 2.0;
    memcpy(two, m, sizeof m);
    memcpy(two + 16, kIdentity, sizeof kIdentity);
    two[16 + 10] = 0.0; /* not a rotation */
    Fill(q, 14, sentinel);
    /* One refused pose turns the status of the whole list into -1, but the good pose before it is
       still converted. Only the second quaternion, q[7] to q[13], becomes NaN. */
    CHECK(convert("matrix", "quaternion", 2, two, q) == -1, "a list with a refused matrix: no answer");
    CHECK(fabs(q[3] - w) <= 1e-9 && fabs(q[4] - (m[9] - m[6]) / (4 * w)) <= 1e-9, "the quaternion of the matrix");
    CHECK(isnan(q[7]) && isnan(q[13]), "the refused matrix is not-a-number");
    CHECK(convert("quaternion", "pose", 1, q, back) == 0, "quaternion -> pose answers");
    ExpectNear("the pose back", back, pose, 6, 1e-9);
  }
  {
    const double start[6] = {0, 0, 0, 0, 0, 0}, end[6] = {10, 0, 0, 90, 0, 0}, half = 0.5;
    const double halfway[6] = {5, 0, 0, 45, 0, 0};
    CHECK(interpolate("euler-ZYX", start, end, 1, &half, out) == 0, "InterpolatePoses answers");
    ExpectNear("InterpolatePoses halfway", out, halfway, 6, 1e-12);
  }
  {
    const double two[12] = {0, 0, 0, 10, 0, 0, 2, 0, 0, -10, 0, 0}, weights[2] = {1, 3};
    /* Weights 1 and 3: the chordal mean turns by atan(tan(10°) / 2), not 5°. */
    const double middle[6] = {1, 0, 0, 0, 0, 0};
    /* The position is the plain weighted mean: (1 * 0 + 3 * 2) / 4 = 1.5. The angle follows from
       summing the weighted rotation matrices, sine -2 sin 10° against cosine 4 cos 10°, and comes
       to about -5.04 degrees. */
    double weighted[6] = {1.5, 0, 0, 0, 0, 0};
    weighted[3] = -atan(tan(10 * 3.141592653589793 / 180) / 2) * 180 / 3.141592653589793;
    CHECK(mean("euler-ZYX", 2, two, NULL, out, &length, &degrees) == 0, "MeanPose answers");
    ExpectNear("MeanPose", out, middle, 6, 1e-12);
    CHECK(fabs(length - 1) <= 1e-12 && fabs(degrees - 10) <= 1e-12, "MeanPose spreads");
    CHECK(mean("euler-ZYX", 2, two, weights, out, &length, &degrees) == 0, "weighted MeanPose answers");
    ExpectNear("weighted MeanPose", out, weighted, 6, 1e-9);
  }
  CHECK(distance("euler-ZYX", pose, pose, &length, &degrees) == 0 && length == 0 && degrees == 0, "no distance");
  {
    /* The position difference is a 3-4-5 triangle and the turn a half turn about z, so both
       results are compared exactly, without a tolerance. */
    const double a[6] = {0, 0, 0, 0, 0, 0}, b[6] = {3, 4, 0, 0, 0, 3.141592653589793};
    CHECK(distance("rotation-vector", a, b, &length, &degrees) == 0 && length == 5 && degrees == 180,
          "PoseDistance of a half turn");
  }

  memset(&received, 0, sizeof received);
  formsHandler(Receive, &received);
  {
    const double zero[7] = {0, 0, 0, 0, 0, 0, 0};
    CHECK(convert("quaternion", "pose", 1, zero, out) == -1, "a quaternion of length 0");
    CHECK(received.count == 1 && received.codes[0] == 622 &&
              strcmp(received.last, "Rotationsform quaternion: Das Quaternion hat die L\xc3\xa4nge 0; keine Drehung") == 0,
          "its report, 622");
  }
/* Refills out before each call, so one refusal cannot hide a write by another. count is the number
   of leading values the call would have written had it answered. */
#define FORMS_REFUSED(call, count)                                   \
  do {                                                              \
    Fill(out, 32, sentinel);                                        \
    CHECK((call) == -2, #call " returns -2");                      \
    CHECK(Untouched(out, count, sentinel), #call " writes nothing"); \
  } while (0)
  received.count = 0;
  FORMS_REFUSED(convert("pose", "euler-ABC", 1, pose, out), 16);
  CHECK(received.count == 1 && received.codes[0] == 620, "an unknown form is reported, 620");
  FORMS_REFUSED(convert(NULL, "pose", 1, pose, out), 16);
  FORMS_REFUSED(convert("pose", "matrix", -1, pose, out), 16);
  FORMS_REFUSED(convert("pose", "matrix", 100000001, pose, out), 16);
  FORMS_REFUSED(convert("pose", "matrix", 1, NULL, out), 16);
  {
    const double start[6] = {0, 0, 0, 0, 0, 0}, fractions[2] = {0.5, NAN};
    /* The first fraction is valid and only the second is NaN. Twelve values are checked, so the
       first pose must not have been written before the second was refused. */
    FORMS_REFUSED(interpolate("pose", start, start, 2, fractions, out), 12);
    FORMS_REFUSED(interpolate("pose", start, NULL, 1, fractions, out), 6);
    {
      const double distant[6] = {1e308, 0, 0, 0, 0, 0}, beyond = 1e308;
      received.count = 0;
      /* Start and end are finite, but the fraction 1e308 times the distance 1e308 leaves the range
         of a double. The call has to refuse instead of returning an infinite position. */
      FORMS_REFUSED(interpolate("pose", start, distant, 1, &beyond, out), 6);
      CHECK(received.count == 1 && received.codes[0] == 634, "a position beyond the largest double, 634");
    }
    FORMS_REFUSED(interpolate("pose", start, start, -1, fractions, out), 6);
  }
  {
    const double two[12] = {0, 0, 0, 10, 0, 0, 2, 0, 0, -10, 0, 0}, negative[2] = {1, -1};
    const double zeros[16] = {0};
    length = sentinel;
    FORMS_REFUSED(mean("pose", 0, two, NULL, out, &length, &degrees), 6);
    FORMS_REFUSED(mean("pose", 2, two, negative, out, &length, &degrees), 6);
    FORMS_REFUSED(mean("pose", 2, two, NULL, out, NULL, &degrees), 6);
    CHECK(Untouched(&length, 1, sentinel), "MeanPose writes no spread");
    /* The distance has no array output, so the macro's look at out says little here; length, still
       at the sentinel, is what shows that nothing was written. */
    FORMS_REFUSED(distance("matrix", zeros, zeros, &length, &degrees), 1);
    CHECK(Untouched(&length, 1, sentinel), "PoseDistance writes no length");
  }
  formsHandler(NULL, NULL);
  (void)s;
  CheckEveryRotationForm(convert);
}

/* ---- values beyond what the arithmetic takes ---- */

/* A pose angle too large to convert is refused (-2, nothing written) with
 * report 660; coordinates whose squares overflow give no answer (-1, not a
 * number written) with 662; positions too far apart for their distance are
 * refused with 663; a spread whose squares overflow is still exact. */
static void CheckInputRange(void) {
  Compose compose;
  Unary invert, toMatrix;
  Transform transform;
  Base base;
  Fit fit;
  Tool tool;
  Axes axisAngles;
  AllAxes allAxes;
  Nearest nearest;
  MeanPose mean;
  PoseDistance distance;
  struct Received received;
  const double sentinel = -12345.5;
  const double zero[6] = {0, 0, 0, 0, 0, 0}, bigB[6] = {100, 0, 0, 0, 1e308, 0};
  const double target[6] = {1000, 0, 800, 0, 90, 1e308}, point[3] = {1, 2, 3};
  /* Each position is finite, but their difference of 2e308 exceeds the largest double, about
     1.8e308. In spread the same points have their mean at 0 and a distance of 1e308 each, which is
     representable although its square is not. */
  const double apart[2][6] = {{-1e308, 0, 0, 0, 0, 0}, {1e308, 0, 0, 0, 0, 0}};
  const double spread[12] = {1e308, 0, 0, 0, 0, 0, -1e308, 0, 0, 0, 0, 0};
  double flange[24] = {500, 0, 200, 0, 180, 0, 480, 20, 210, 20, 160, 10,
                       520, -15, 205, -25, 1e308, 0, 505, 10, 190, 0, 150, 30};
  const double reference[12] = {0, 0, 0, 100, 0, 0, 0, 100, 0, 0, 0, 1e154};
  const double measured[12] = {1, 0, 0, 101, 0, 0, 1, 100, 0, 1, 0, 1e154};
  /* One square of 1e154 is 1e308 and still fits, but the sum of two is 2e308 and overflows. The
     points are finite, so the call is not refused and ends with -1 and NaN. */
  const double origin[3] = {0, 0, 0}, onX[3] = {1e154, 1e154, 0}, inXY[3] = {-1e154, 1e154, 0};
  double out[64], length = sentinel, degrees = sentinel;
  int status[8], configuration = 99;
  LOAD(compose, "VantrelComposePoses");
  LOAD(invert, "VantrelInvertPose");
  LOAD(toMatrix, "VantrelPoseToMatrix");
  LOAD(transform, "VantrelTransformPoints");
  LOAD(base, "VantrelBaseFromPoints");
  LOAD(fit, "VantrelBestFit");
  LOAD(tool, "VantrelToolPoint");
  LOAD(axisAngles, "VantrelAxisAngles");
  LOAD(allAxes, "VantrelAllAxisAngles");
  LOAD(nearest, "VantrelNearestAxisAngles");
  LOAD(mean, "VantrelMeanPose");
  LOAD(distance, "VantrelPoseDistance");
  if (failures) return;
  /* received is not cleared here. RANGE sets its count to 0 before each call, so nothing that
     could report may be called ahead of the first RANGE. */
  formsHandler(Receive, &received);
/* Wants exactly one report with the given code. With -2 the first values outputs must still hold
   the sentinel, with -1 each of them must be NaN. The trailing underscores keep the macro's
   variables apart from names used in the call. */
#define RANGE(call, expected, code, values)                                                        \
  do {                                                                                            \
    int i_, written_ = 0;                                                                         \
    Fill(out, 64, sentinel);                                                                      \
    received.count = 0;                                                                           \
    CHECK((call) == (expected), #call " returns " #expected);                                    \
    CHECK(received.count == 1 && received.codes[0] == (code), #call " reports " #code);         \
    for (i_ = 0; i_ < (values); ++i_) written_ += !Untouched(out + i_, 1, sentinel);              \
    if ((expected) == -2) CHECK(written_ == 0, #call " writes nothing");                         \
    for (i_ = 0; (expected) == -1 && i_ < (values); ++i_) CHECK(isnan(out[i_]), #call " writes NaN"); \
  } while (0)
  RANGE(compose(bigB, zero, out), -2, 660, 6);
  RANGE(compose(zero, bigB, out), -2, 660, 6);
  RANGE(invert(bigB, out), -2, 660, 6);
  RANGE(toMatrix(bigB, out), -2, 660, 16);
  RANGE(transform(bigB, 1, point, out), -2, 660, 3);
  RANGE(axisAngles(kArm, target, 0, out), -2, 660, 6);
  RANGE(allAxes(kArm, target, out, status), -2, 660, 48);
  RANGE(nearest(kArm, target, zero, 0, out, &configuration), -2, 660, 6);
  RANGE(tool(4, flange, out, out + 3, out + 6), -2, 660, 7);
  RANGE(base(origin, onX, inXY, out), -1, 662, 6);
  RANGE(fit(1, 4, reference, measured, out, out + 6, out + 10), -1, 662, 6);
  /* Checks 0 values of out, because this call writes only through the two pointers; length is
     looked at separately below. */
  RANGE(distance("pose", apart[0], apart[1], &length, &degrees), -2, 663, 0);
  CHECK(Untouched(&length, 1, sentinel), "PoseDistance writes no length for positions too far apart");
  CHECK(configuration == 99, "NearestAxisAngles writes no configuration for an angle too large");
  received.count = 0;
  CHECK(mean("pose", 2, spread, NULL, out, &length, &degrees) == 0, "the mean of 1e308 and -1e308 is an answer");
  CHECK(received.count == 0 && length == 1e308 && out[0] == 0.0, "its RMS length is 1e308, not infinity");
  /* Element 16 is B of the third pose (2 * 6 + 4), the one angle that was too large. Making it
     finite shows that nothing else about these poses caused the refusal; a caveat is accepted as
     well. */
  flange[16] = 170;
  CHECK(tool(4, flange, out, out + 3, out + 6) >= 0, "the same poses with a finite angle give a tool point");
  formsHandler(NULL, NULL);
#undef RANGE
}

int main(int argc, char** argv) {
  Compose compose;
  Unary invert, toMatrix, toPose;
  Transform transform;
  Base base;
  Fit fit;
  Tool tool;
  ToolReport toolReport;
  Axes axisAngles;
  AllAxes allAxes;
  Nearest nearest;
  Forward forward;
  StatusText statusText;
  Version version;
  Language language;
  SetHandler setHandler;
  /* Covers an ordinary pose, B close to 90 degrees, A and C around 180, and the identity. The
     nested loop below composes each with each, 16 products in both orders. */
  static const double poses[4][6] = {
      {10, -20, 30, 45, 30, -60}, {0.5, 0.25, -0.125, -179, 89.9, 1}, {1000, 2, -7, 180, -45, 179.5}, {0, 0, 0, 0, 0, 0}};
  const double sentinel = -12345.5;
  const double nan = NAN;
  double out[64], m[16], n[16], product[16];
  int status[8];
  int i, j, s;

  {
    /* A non-zero result becomes the program's exit code, before the first LOAD needs the library. */
    const int opened = OpenLibrary(argc, argv);
    if (opened != 0) return opened;
  }
  LOAD(compose, "VantrelComposePoses");
  LOAD(invert, "VantrelInvertPose");
  LOAD(transform, "VantrelTransformPoints");
  LOAD(toMatrix, "VantrelPoseToMatrix");
  LOAD(toPose, "VantrelMatrixToPose");
  LOAD(base, "VantrelBaseFromPoints");
  LOAD(fit, "VantrelBestFit");
  LOAD(tool, "VantrelToolPoint");
  LOAD(toolReport, "VantrelToolPointReport");
  LOAD(axisAngles, "VantrelAxisAngles");
  LOAD(allAxes, "VantrelAllAxisAngles");
  LOAD(nearest, "VantrelNearestAxisAngles");
  LOAD(forward, "VantrelForward");
  LOAD(statusText, "VantrelStatusText");
  LOAD(version, "VantrelVersion");
  LOAD(language, "VantrelSetMessageLanguage");
  LOAD(setHandler, "VantrelSetReportHandler");
  if (failures) return 1;

  /* Pose algebra against the own matrices. */
  for (i = 0; i < 4; ++i) {
    CHECK(toMatrix(poses[i], m) == 0, "PoseToMatrix answers");
    MatrixOf(poses[i], n);
    ExpectNear("PoseToMatrix", m, n, 16, 1e-9);
    CHECK(toPose(n, out) == 0, "MatrixToPose answers");
    /* Compared as matrices and not as angles, because the same rotation can be written with
       different A, B and C. */
    MatrixOf(out, m);
    ExpectNear("MatrixToPose", m, n, 16, 1e-9);
    CHECK(invert(poses[i], out) == 0, "InvertPose answers");
    MatrixOf(out, m);
    MatrixOf(poses[i], n);
    Multiply(m, n, product);
    ExpectNear("InvertPose", product, kIdentity, 16, 1e-9);
    for (j = 0; j < 4; ++j) {
      CHECK(compose(poses[i], poses[j], out) == 0, "ComposePoses answers");
      MatrixOf(out, product);
      MatrixOf(poses[i], m);
      MatrixOf(poses[j], n);
      /* out + 16 serves as scratch space for the expected product. It stays clear of the composed
         pose in out[0] to out[5] and of both factors, as Multiply requires. */
      Multiply(m, n, out + 16);
      ExpectNear("ComposePoses", product, out + 16, 16, 1e-9);
    }
    {
      double points[9] = {1, 2, 3, -40, 0.5, 7, 0, 0, 0};
      double expected[9];
      MatrixOf(poses[i], m);
      /* The expected points must be worked out first, since the call below overwrites points with
         its result. */
      for (j = 0; j < 3; ++j) Apply(m, points + 3 * j, expected + 3 * j);
      /* The result may be the input array itself. */
      CHECK(transform(poses[i], 3, points, points) == 0, "TransformPoints answers");
      ExpectNear("TransformPoints", points, expected, 9, 1e-9);
      CHECK(transform(poses[i], 0, points, out) == 0, "no points is an answer");
    }
  }

  /* The base: origin, X axis through the second point, the third in XY. */
  {
    const double origin[3] = {10, 20, 30}, onX[3] = {110, 25, -30}, inXY[3] = {-40, 220, 35};
    double x[3], length;
    CHECK(base(origin, onX, inXY, out) == 0, "BaseFromPoints answers");
    MatrixOf(out, m);
    for (j = 0; j < 3; ++j) x[j] = onX[j] - origin[j];
    length = sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    for (j = 0; j < 3; ++j) {
      CHECK(fabs(m[4 * j] - x[j] / length) <= 1e-9, "X axis of the base");
      CHECK(fabs(m[4 * j + 3] - origin[j]) <= 1e-9, "origin of the base");
    }
    {
      /* The origin plus twice the step to onX: 10 + 200, 20 + 10, 30 - 120. The X axis is defined
         but no plane is, so the status is 1. With the second point at the origin not even the X
         axis exists. */
      const double line[3] = {210, 30, -90};
      CHECK(base(origin, onX, line, out) == 1, "points on a line are a caveat");
      CHECK(base(origin, origin, inXY, out) == -1 && isnan(out[0]) && isnan(out[5]), "no X axis: no answer, NaN");
    }
  }

  /* The best fit of a known motion, both methods. */
  {
    const double motion[6] = {12.5, -40, 7, 30, -10, 5};
    double reference[18] = {0, 0, 0, 100, 0, 0, 0, 100, 0, 0, 0, 100, 50, 60, 70, -30, 20, 10};
    double measured[18], inverse[16], after[6], rms;
    int method;
    CHECK(invert(motion, out) == 0, "InvertPose answers");
    MatrixOf(out, inverse);
    /* The measured points are the reference points moved by the inverse of motion. Fitting
       measured onto reference must therefore give back motion itself, with no distance left. */
    for (j = 0; j < 6; ++j) Apply(inverse, reference + 3 * j, measured + 3 * j);
    for (method = 0; method <= 1; ++method) {
      Fill(after, 6, sentinel);
      CHECK(fit(method, 6, measured, reference, out, after, &rms) == 0, "BestFit answers");
      MatrixOf(out, m);
      MatrixOf(motion, n);
      ExpectNear("BestFit pose", m, n, 16, 1e-9);
      CHECK(rms <= 1e-9, "BestFit rms");
      for (j = 0; j < 6; ++j) CHECK(after[j] <= 1e-9, "BestFit distance after");
      CHECK(fit(method, 6, measured, reference, out, NULL, &rms) == 0, "distancesAfter may be NULL");
    }
  }

  /* The tool point: a tip 100 along the flange z axis touching (500, 0, 0). */
  {
    /* Each position is the fixed point minus the turned tip. For B = 30 the tip (0, 0, 100) turns
       to (50, 0, 86.6), so the flange sits at (450, 0, -86.6). The orientations differ, which is
       what determines the tip. */
    const double flange[24] = {500, 0, -100, 0, 0, 0,
                               450, 0, -86.60254037844386, 0, 30, 0,
                               500, 50, -86.60254037844386, 0, 0, 30,
                               500, -50, -86.60254037844386, 90, 30, 0};
    const double tip[3] = {0, 0, 100}, fixed[3] = {500, 0, 0};
    double point[3], place[3], rms;
    s = tool(4, flange, point, place, &rms);
    CHECK(s == 0, "ToolPoint answers");
    ExpectNear("ToolPoint tool", point, tip, 3, 1e-6);
    ExpectNear("ToolPoint fixed point", place, fixed, 3, 1e-6);
  }

  /* Five poses, the fifth the first turned about the tip: the least-squares
   * fit and its figures. */
  {
    const double flange[30] = {500, 0, -100, 0, 0, 0,
                               450, 0, -86.60254037844386, 0, 30, 0,
                               500, 50, -86.60254037844386, 0, 0, 30,
                               500, -50, -86.60254037844386, 90, 30, 0,
                               550, 0, -86.60254037844386, 0, -30, 0};
    const double tip[3] = {0, 0, 100}, fixed[3] = {500, 0, 0};
    double point[3], place[3], rms, again[3], figures[12], residuals[20], leaveOneOut[5], unfixed[9];
    s = tool(5, flange, point, place, &rms);
    CHECK(s == 0, "ToolPoint answers for five poses");
    ExpectNear("ToolPoint tool of five", point, tip, 3, 1e-6);
    s = toolReport(5, flange, 15.0, again, place, figures, residuals, leaveOneOut, unfixed);
    CHECK(s == 0, "ToolPointReport answers");
    /* Tolerance 0.0: the report function must reach the same tool point as VantrelToolPoint to the
       last digit, as must its rms in figures[0]. */
    ExpectNear("ToolPointReport tool", again, point, 3, 0.0);
    ExpectNear("ToolPointReport fixed point", place, fixed, 3, 1e-6);
    CHECK(figures[0] == rms && figures[0] < 1e-6, "ToolPointReport rms");
    CHECK(figures[11] == 0.0 && isnan(unfixed[0]), "ToolPointReport: nothing undetermined");
    CHECK(isnan(figures[10]), "ToolPointReport: no four-pose quality for five poses");
    CHECK(toolReport(3, flange, 15.0, again, place, figures, NULL, NULL, NULL) == -2, "ToolPointReport: 3 poses");
  }

  /* The arm: forward and back, every configuration, the nearest one. */
  {
    const double start[6] = {20, -40, 30, 10, 45, -30};
    double target[6], axes[6], again[6];
    CHECK(forward(kArm, start, target) == 0, "Forward answers");
    s = allAxes(kArm, target, out, status);
    CHECK(s == 0, "AllAxisAngles answers");
    for (j = 0; j < 8; ++j) {
      if (status[j] == -1) {
        CHECK(isnan(out[6 * j]), "an unreachable configuration is NaN");
        continue;
      }
      /* Compares with the status from the list instead of 0, so a configuration that answers with
         a caveat is accepted as long as both functions agree on it. */
      CHECK(axisAngles(kArm, target, j, axes) == status[j], "AxisAngles gives the configuration's status");
      ExpectNear("AxisAngles against AllAxisAngles", axes, out + 6 * j, 6, 0.0);
      CHECK(forward(kArm, axes, again) == 0, "Forward answers");
      MatrixOf(again, m);
      MatrixOf(target, n);
      ExpectNear("Forward of AxisAngles", m, n, 16, 1e-9);
    }
    /* The target was computed from start, so the configuration nearest to start must return start
       itself, up to rounding. */
    CHECK(nearest(kArm, target, start, 0, axes, &s) == 0 && s >= 0 && s <= 7, "NearestAxisAngles answers");
    ExpectNear("NearestAxisAngles", axes, start, 6, 1e-6);
    {
      const double distant[6] = {1e5, 0, 0, 0, 0, 0};
      Fill(axes, 6, sentinel);
      CHECK(axisAngles(kArm, distant, 0, axes) == -1 && isnan(axes[0]), "out of reach: no answer, NaN");
      CHECK(nearest(kArm, distant, start, 1, axes, &s) == -1 && s == -1, "nothing near out of reach");
    }
  }

  /* Texts and the version. */
  CHECK(strcmp(statusText(0), "answered") == 0 && strcmp(statusText(1), "answered with a caveat") == 0 &&
            strcmp(statusText(-1), "no answer") == 0 && strcmp(statusText(-2), "bad argument") == 0 &&
            strcmp(statusText(7), "unknown status") == 0,
        "status texts");
  CHECK(version() != NULL && version()[0] >= '0' && version()[0] <= '9', "version");

  /* Reports reach the host's handler with their numbers, in the language set. */
  {
    struct Received received;
    const double origin[3] = {1, 1, 1}, onX[3] = {2, 1, 1};
    memset(&received, 0, sizeof received);
    setHandler(Receive, &received);
    CHECK(base(origin, onX, origin, out) == 1, "third point at the origin: a caveat");
    CHECK(received.count == 2 && received.codes[0] == 117 && received.codes[1] == 601, "codes 117, 601");
    CHECK(strcmp(received.last, "Die Punkte spannen keine Ebene auf") == 0, "German by default");
    CHECK(received.context == &received, "the context");
    CHECK(language("en") == 0, "English");
    received.count = 0;
    base(origin, onX, origin, out);
    CHECK(received.count == 2 && strcmp(received.last, "The points span no plane") == 0, "English text");
    CHECK(language("fr") == -2 && language(NULL) == -2 && language("EN") == -2, "other languages refused");
    /* Must be undone here: the null pointer text just below and the quaternion text in
       CheckRotationForms are compared in German. */
    CHECK(language("de") == 0, "German again");
    received.count = 0;
    CHECK(compose(NULL, poses[0], out) == -2, "null pointer");
    CHECK(received.count == 1 && received.codes[0] == 501 &&
              strcmp(received.last, "VantrelComposePoses: Nullzeiger als Argument") == 0,
          "a null pointer is reported");
    setHandler(NULL, NULL);
  }

  /* Bad arguments: -2 and nothing written. */
  {
    /* bad differs from pose in one NaN at index 4. Passed as bad + 3 it serves as a point whose
       middle coordinate is NaN. */
    double pose[6] = {1, 2, 3, 4, 5, 6}, bad[6] = {1, 2, 3, 4, 5, 6}, matrix[16], rms = sentinel;
    double points[12] = {0, 0, 0, 100, 0, 0, 0, 100, 0, 0, 0, 100};
    double arm[36];
    int configuration = 99;
    bad[4] = nan;
    memcpy(arm, kArm, sizeof arm);
    arm[30] = HUGE_VAL;
    memcpy(matrix, kIdentity, sizeof matrix);
    matrix[0] = -1.0; /* a reflection */
#define REFUSED(call, count)                                        \
  do {                                                              \
    Fill(out, 64, sentinel);                                        \
    CHECK((call) == -2, #call " returns -2");                      \
    CHECK(Untouched(out, count, sentinel), #call " writes nothing"); \
  } while (0)
    REFUSED(compose(bad, pose, out), 6);
    REFUSED(compose(pose, bad, out), 6);
    REFUSED(compose(pose, pose, NULL), 6);
    REFUSED(invert(bad, out), 6);
    REFUSED(invert(NULL, out), 6);
    REFUSED(transform(pose, -1, points, out), 12);
    REFUSED(transform(pose, 100000001, points, out), 12);
    REFUSED(transform(bad, 2, points, out), 6);
    REFUSED(transform(pose, 2, NULL, out), 6);
    points[4] = nan;
    /* The NaN is in the second of two points, so an export that checked and wrote point by point
       would already have written the first. */
    REFUSED(transform(pose, 2, points, out), 6);
    REFUSED(toMatrix(bad, out), 16);
    REFUSED(toPose(matrix, out), 6);
    /* Repairs the reflection first, so that the next refusal can only come from the last row,
       which must be 0, 0, 0, 1. */
    matrix[0] = 1.0;
    matrix[14] = 0.5;
    REFUSED(toPose(matrix, out), 6);
    REFUSED(toPose(NULL, out), 6);
    REFUSED(base(pose, bad + 3, pose, out), 6);
    REFUSED(base(pose, pose + 3, NULL, out), 6);
    /* The NaN is taken out again so that the following fits are refused for their count, method or
       pointer and not for their points. */
    points[4] = 0.0;
    /* Three points are too few for method 0 and two for method 1. rms is passed along the whole
       series and checked once after it. */
    REFUSED(fit(0, 3, points, points, out, out + 6, &rms), 9);
    REFUSED(fit(1, 2, points, points, out, out + 6, &rms), 9);
    REFUSED(fit(2, 4, points, points, out, out + 6, &rms), 10);
    REFUSED(fit(-1, 4, points, points, out, out + 6, &rms), 10);
    REFUSED(fit(0, 4, points, NULL, out, out + 6, &rms), 10);
    REFUSED(fit(0, 4, points, points, out, out + 6, NULL), 10);
    points[7] = nan;
    REFUSED(fit(1, 4, points, points, out, out + 6, &rms), 10);
    CHECK(Untouched(&rms, 1, sentinel), "BestFit writes no rms");
    REFUSED(tool(3, points, out, out + 3, out + 6), 7);
    REFUSED(tool(4, NULL, out, out + 3, out + 6), 7);
    REFUSED(axisAngles(kArm, pose, 8, out), 6);
    REFUSED(axisAngles(kArm, pose, -1, out), 6);
    REFUSED(axisAngles(arm, pose, 0, out), 6);
    REFUSED(axisAngles(kArm, bad, 0, out), 6);
    REFUSED(allAxes(arm, pose, out, status), 48);
    REFUSED(allAxes(kArm, pose, out, NULL), 48);
    REFUSED(nearest(kArm, pose, pose, 2, out, &configuration), 6);
    REFUSED(nearest(kArm, pose, bad, 0, out, &configuration), 6);
    CHECK(configuration == 99, "NearestAxisAngles writes no configuration");
    REFUSED(forward(arm, pose, out), 6);
    REFUSED(forward(kArm, bad, out), 6);
    REFUSED(forward(NULL, pose, out), 6);
  }

  formsHandler = setHandler;
  CheckRotationForms();
  CheckInputRange();

  if (failures) {
    fprintf(stderr, "%d failures\n", failures);
    return 1;
  }
  printf("all new functions passed\n");
  return 0;
}
