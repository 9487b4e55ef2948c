/* Loads the shared library at run time, as a host application does, and
 * calls VantrelBestFitReport (ordinal 71) through the address it finds by
 * name. The pairs are made here from a known transformation with matrices of
 * its own: a pair left out or weighted must act as the host's own arithmetic
 * says, within 1e-9. Bad arguments must return -2 and leave every output as
 * it was; no answer must write not-a-number.
 * Usage: test_best_fit_host <path of the shared library> */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "exports/vantrel.h"
#include "tests/exports/host_support.h"

/* Builds seven point pairs from a known pose and asks the report function for the pose, figures,
   residuals, leave-one-out errors and free axes, checking them against its own arithmetic. The
   blocks of main run in order on the same measured and reference arrays: pair 3 is shifted before
   the first, a copy of pair 6 is later put behind the seven, and the last refusal spoils a
   measured value, so it has to stay last. Failed checks are counted, and the count decides the
   exit code. */
typedef int(VANTREL_CALL* Report)(int, int, const double*, const double*, const double*, int, const int*, double,
                                  double, double*, double*, double*, double*, double*);
/* The address is found by name alone, so nothing checks this signature or its calling convention
   against the library; it has to match the export exactly. */
typedef int(VANTREL_CALL* Fit)(int, int, const double*, const double*, double*, double*, double*);

/* The rounded pi has to agree with the library's: one converting with the full pi would return the
   35 degrees of the known pose about 4.6e-9 too high, beyond the 1e-9 allowed. */
static double Radians(double degrees) { return degrees * 3.141592654 / 180.0; }

/* The point moved by the pose X, Y, Z, A, B, C with R = Rz(A) Ry(B) Rx(C). */
static void Move(const double* p, const double* point, double* moved) {
  const double ca = cos(Radians(p[3])), sa = sin(Radians(p[3]));
  const double cb = cos(Radians(p[4])), sb = sin(Radians(p[4]));
  const double cc = cos(Radians(p[5])), sc = sin(Radians(p[5]));
  const double r[9] = {ca * cb, ca * sb * sc - sa * cc, ca * sb * cc + sa * sc,
                       sa * cb, sa * sb * sc + ca * cc, sa * sb * cc - ca * sc,
                       -sb,     cb * sc,                cb * cc};
  int i;
  /* The rotation comes first, then the shift. The result must not share memory with the point,
     since each coordinate is written before the next one reads all three. */
  for (i = 0; i < 3; ++i) moved[i] = r[3 * i] * point[0] + r[3 * i + 1] * point[1] + r[3 * i + 2] * point[2] + p[i];
}

static double Length(const double* v) { return sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

/* Seven pairs leave six with pair 3 out, and three with four out, one fewer than method 0 accepts. */
#define PAIRS 7

int main(int argc, char** argv) {
  Report report;
  Fit fit;
  const double truth[6] = {250, -120, 80, 35, 20, -15};
  const double sentinel = -12345.5;
  /* One place more than PAIRS, for the pair that is given twice. */
  double measured[3 * (PAIRS + 1)], reference[3 * (PAIRS + 1)];
  double pose[6], figures[17], residuals[4 * (PAIRS + 1)], leaveOneOut[PAIRS + 1], axes[9];
  double out[64];
  int k, i, s;

  {
    const int opened = OpenLibrary(argc, argv);
    if (opened != 0) return opened;
  }
  LOAD(report, "VantrelBestFitReport");
  LOAD(fit, "VantrelBestFit");
  if (failures) return 1;

  /* Exact pairs of the known transformation, pair 3 then moved by 5 along y. */
  for (k = 0; k < PAIRS; ++k) {
    /* Pair 3, for example, gets x = 0 + 120, y = 300 / 7 - 80 = -37.14 and z = 150 - 60 = 90. The
       remainders scatter the points so that they lie on no line or plane. */
    measured[3 * k] = 100.0 * (k % 3) + 40.0 * k;
    measured[3 * k + 1] = 300.0 * ((k * 5) % 7) / 7.0 - 80.0;
    measured[3 * k + 2] = 150.0 * ((k * 3) % 4) - 20.0 * k;
    Move(truth, measured + 3 * k, reference + 3 * k);
  }
  reference[3 * 3 + 1] += 5.0;

  {
    const int leftOut[1] = {3};
    /* The six pairs counted are exact, so none exceeds the 0.1 threshold and the status is 0,
       although pair 3 is 5 off. */
    s = report(1, PAIRS, measured, reference, NULL, 1, leftOut, 0.1, 0.0, pose, figures, residuals, leaveOneOut,
               axes);
    CHECK(s == 0, "the report answers with pair 3 left out");
    for (i = 0; i < 6; ++i) CHECK(fabs(pose[i] - truth[i]) < 1e-9, "the pose is the known one");
    CHECK(figures[0] < 1e-9 && figures[2] < 1e-9, "the pairs counted fit exactly");
    /* A residual is the moved point minus its reference. The 5 was added to the reference, so y
       comes out as -5. */
    CHECK(fabs(residuals[4 * 3 + 3] - 5.0) < 1e-9 && fabs(residuals[4 * 3 + 1] + 5.0) < 1e-9,
          "pair 3 is predicted 5 off, along -y");
    /* The fit never used pair 3, so its leave-one-out error equals its residual length. */
    CHECK(fabs(leaveOneOut[3] - 5.0) < 1e-9, "the left-out pair keeps its prediction");
    CHECK(figures[15] == PAIRS - 1 && figures[16] == 1.0 && figures[14] == 0.0 && isnan(axes[0]),
          "six pairs counted, all within, nothing undetermined");
    CHECK(!(figures[3] < 1.0) && figures[4] > 15.0, "condition and spread of a set that extends every way");
  }
  {
    /* All pairs: pair 3's offset spreads over the fit; its rms is the host's own. */
    double sum = 0.0, moved[3], d[3];
    s = report(1, PAIRS, measured, reference, NULL, 0, NULL, 0.1, 0.0, pose, figures, residuals, leaveOneOut, axes);
    CHECK(s == 1, "pair 3 is beyond 0.1: a caveat");
    CHECK(figures[16] == 0.0, "not all within");
    for (k = 0; k < PAIRS; ++k) {
      Move(pose, measured + 3 * k, moved);
      for (i = 0; i < 3; ++i) d[i] = moved[i] - reference[3 * k + i];
      sum += d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
      CHECK(fabs(residuals[4 * k + 3] - Length(d)) < 1e-9, "each residual length is the host's own");
      /* Without the pair the fit is not drawn towards it, so the error can only stay or grow;
         1e-12 allows for rounding. */
      CHECK(leaveOneOut[k] >= residuals[4 * k + 3] - 1e-12, "a pair is predicted no better than it is fitted");
    }
    /* The mean is taken over the number of pairs, with no deduction for the six fitted values. */
    CHECK(fabs(figures[0] - sqrt(sum / PAIRS)) < 1e-9 * figures[0], "rms is the host's own");
    CHECK(fabs(figures[1] - figures[0]) < 1e-9 * figures[0], "the closed form's rms is its optimum");
    for (i = 5; i < 14; ++i) CHECK(figures[i] > 0.0 && isfinite(figures[i]), "every sigma positive and finite");
  }
  {
    /* Weight 2 on pair 6 is pair 6 given twice. */
    double weights[PAIRS], twice[6], weightedRms;
    for (k = 0; k < PAIRS; ++k) weights[k] = k == 6 ? 2.0 : 1.0;
    /* The threshold is 10 here, so that pair 3's shift of 5 raises no caveat and both calls can
       return 0. */
    s = report(1, PAIRS, measured, reference, weights, 0, NULL, 10.0, 0.0, pose, figures, NULL, NULL, NULL);
    CHECK(s == 0, "the weighted fit answers");
    /* Kept now, because the next call writes into the same figures. */
    weightedRms = figures[0];
    memcpy(measured + 3 * PAIRS, measured + 3 * 6, 3 * sizeof(double));
    memcpy(reference + 3 * PAIRS, reference + 3 * 6, 3 * sizeof(double));
    s = report(1, PAIRS + 1, measured, reference, NULL, 0, NULL, 10.0, 0.0, twice, figures, NULL, NULL, NULL);
    CHECK(s == 0, "the repeated pair answers");
    for (i = 0; i < 6; ++i) CHECK(fabs(pose[i] - twice[i]) < 1e-9, "weight 2 acts as the pair given twice");
    /* Both fits divide by 8: the weights add up to 6 + 2, and the second list has eight pairs. */
    CHECK(fabs(weightedRms - figures[0]) < 1e-9 * figures[0], "and so does the rms");
  }
  {
    /* The library's fit with pair 3 left out gives VantrelBestFit's numbers of the other six. */
    const int leftOut[1] = {3};
    double six[3 * PAIRS], sixReference[3 * PAIRS], plain[6], rms;
    int j = 0;
    for (k = 0; k < PAIRS; ++k) {
      /* The remaining pairs keep their order, since summing in another order could change the last
         bits compared below. */
      if (k == 3) continue;
      memcpy(six + 3 * j, measured + 3 * k, 3 * sizeof(double));
      memcpy(sixReference + 3 * j, reference + 3 * k, 3 * sizeof(double));
      ++j;
    }
    CHECK(fit(0, PAIRS - 1, six, sixReference, plain, NULL, &rms) == 0, "VantrelBestFit of six");
    s = report(0, PAIRS, measured, reference, NULL, 1, leftOut, 0.1, 0.0, pose, figures, NULL, NULL, NULL);
    CHECK(s == 0, "the library's fit answers with pair 3 left out");
    CHECK(memcmp(plain, pose, sizeof pose) == 0, "the library's pose of the six pairs, bit for bit");
  }
  {
    /* A line leaves the turn about it free: a caveat, the axis named. */
    double line[3 * 4], lineReference[3 * 4];
    for (k = 0; k < 4; ++k) {
      line[3 * k] = 100.0 * k;
      line[3 * k + 1] = line[3 * k + 2] = 0.0;
      Move(truth, line + 3 * k, lineReference + 3 * k);
    }
    s = report(1, 4, line, lineReference, NULL, 0, NULL, 0.1, 0.0, pose, figures, NULL, NULL, axes);
    /* The axis is given in the measured coordinates, where the line is x. In the reference
       coordinates the known pose would tilt it to an x part of cos 35 cos 20, about 0.77. */
    CHECK(s == 1 && figures[14] == 1.0 && fabs(fabs(axes[0]) - 1.0) < 1e-9 && isnan(axes[3]),
          "the pairs on a line: the turn about x is undetermined");
    CHECK(isinf(figures[3]) && isinf(figures[5]), "infinite condition and sigma");
  }
  {
    /* Pairs too large for doubles: no answer, every output NaN but the explaining figures. */
    double huge[3 * 4], hugeReference[3 * 4];
    for (k = 0; k < 12; ++k) {
      /* Every value is finite, so this is no bad argument, but the x of the first two points are
         -1.53e308 and 1.44e308, and their difference overflows. */
      huge[k] = (k % 4 == 0 ? 1.7e308 : -1.6e308) * (k % 3 == 1 ? 1.0 : -0.9);
      hugeReference[k] = -huge[k];
    }
    Fill(out, 64, sentinel);
    /* The outputs lie one behind the other in out: 6 pose values, 17 figures, 16 residuals, 4
       leave-one-out errors, then the axes. */
    s = report(1, 4, huge, hugeReference, NULL, 0, NULL, 0.1, 0.0, out, out + 6, out + 23, out + 39, out + 43);
    if (s == -1) {
      for (i = 0; i < 6; ++i) CHECK(isnan(out[i]), "no answer writes a NaN pose");
      CHECK(isnan(out[6]) && isnan(out[23]), "no answer writes NaN figures and residuals");
    } else {
      CHECK(s == 0 || s == 1, "pairs near the largest double: an answer or none, never -2");
      for (i = 0; i < 6; ++i) CHECK(isfinite(out[i]), "an answer is finite");
    }
  }
  {
    /* Bad arguments: -2 with nothing written. */
    const int leftOutBeyond[1] = {PAIRS}, leftOutNegative[1] = {-1}, fourLeft[4] = {0, 1, 2, 4};
    double weights[PAIRS], nan = NAN;
    for (k = 0; k < PAIRS; ++k) weights[k] = 1.0;
/* The buffer is refilled before every call, so a write is reported at the call that made it, with
   the call's own text as the message. */
#define REFUSED(call)                                                   \
  do {                                                                  \
    Fill(out, 64, sentinel);                                            \
    CHECK((call) == -2, #call " returns -2");                          \
    CHECK(Untouched(out, 64, sentinel), #call " writes nothing");       \
  } while (0)
#define CALL(method, count, w, n, left, threshold, spread) \
  report(method, count, measured, reference, w, n, left, threshold, spread, out, out + 6, out + 23, out + 51, out + 55)
    REFUSED(CALL(2, PAIRS, NULL, 0, NULL, 0.1, 0.0));
    /* Method 0 needs at least four pairs, method 1 at least three. */
    REFUSED(CALL(0, 3, NULL, 0, NULL, 0.1, 0.0));
    REFUSED(CALL(1, 2, NULL, 0, NULL, 0.1, 0.0));
    REFUSED(CALL(1, -1, NULL, 0, NULL, 0.1, 0.0));
    REFUSED(CALL(1, PAIRS, NULL, 1, NULL, 0.1, 0.0));
    REFUSED(CALL(1, PAIRS, NULL, -1, leftOutBeyond, 0.1, 0.0));
    /* Indices count from 0, so PAIRS is the first one past the end. */
    REFUSED(CALL(1, PAIRS, NULL, 1, leftOutBeyond, 0.1, 0.0));
    REFUSED(CALL(1, PAIRS, NULL, 1, leftOutNegative, 0.1, 0.0));
    REFUSED(CALL(0, PAIRS, NULL, 4, fourLeft, 0.1, 0.0));
    REFUSED(CALL(1, PAIRS, NULL, 0, NULL, -0.1, 0.0));
    /* Not-a-number fails every comparison, so a test for negative values alone would let it
       through. */
    REFUSED(CALL(1, PAIRS, NULL, 0, NULL, nan, 0.0));
    REFUSED(CALL(1, PAIRS, NULL, 0, NULL, 0.1, -1.0));
    REFUSED(CALL(1, PAIRS, NULL, 0, NULL, 0.1, nan));
    weights[2] = -1.0;
    REFUSED(CALL(1, PAIRS, weights, 0, NULL, 0.1, 0.0));
    weights[2] = nan;
    REFUSED(CALL(1, PAIRS, weights, 0, NULL, 0.1, 0.0));
    weights[2] = HUGE_VAL;
    REFUSED(CALL(1, PAIRS, weights, 0, NULL, 0.1, 0.0));
    /* A weight of 2 is accepted by method 1 above, but method 0 takes no such weights. */
    weights[2] = 2.0;
    REFUSED(CALL(0, PAIRS, weights, 0, NULL, 0.1, 0.0));
    for (k = 0; k < PAIRS; ++k) weights[k] = 0.0;
    REFUSED(CALL(1, PAIRS, weights, 0, NULL, 0.1, 0.0));
    REFUSED(report(1, PAIRS, NULL, reference, NULL, 0, NULL, 0.1, 0.0, out, out + 6, NULL, NULL, NULL));
    REFUSED(report(1, PAIRS, measured, reference, NULL, 0, NULL, 0.1, 0.0, out, NULL, NULL, NULL, NULL));
    REFUSED(report(1, PAIRS, measured, reference, NULL, 0, NULL, 0.1, 0.0, NULL, out, NULL, NULL, NULL));
    measured[4] = nan;
    REFUSED(CALL(1, PAIRS, NULL, 0, NULL, 0.1, 0.0));
  }
  if (failures) {
    fprintf(stderr, "%d checks failed\n", failures);
    return 1;
  }
  printf("VantrelBestFitReport: all checks passed\n");
  return 0;
}
