/* Loads the shared library at run time, as a host application does, and calls
 * the Jacobian and the move checks through the addresses it finds by name.
 * The Jacobian is checked against central differences of VantrelForward, the
 * move checks on a move that runs axis 2 into its limit and one that passes;
 * every bad argument must return -2 and leave the outputs as they were.
 * Usage: test_move_host <path of the shared library> */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "exports/vantrel.h"
#include "tests/exports/host_support.h"

typedef int(VANTREL_CALL* Forward)(const double*, const double*, double*);
typedef int(VANTREL_CALL* Jacobian)(const double*, const double*, int, double*, double*, double*);
typedef int(VANTREL_CALL* CheckMove)(const double*, const double*, int, int, int, const double*, const double*, double*,
                                     double*, int, int*);
typedef int(VANTREL_CALL* CheckProgram)(const double*, const double*, int, const double*, int, const double*, double*,
                                        int*);

/* examples/arm.json */
static const double kArm[36] = {150,  600,  115,  620,  100,  450,                    /* lengths */
                                185,  35,   154,  350,  130,  350,                    /* upper */
                                -185, -155, -130, -350, -130, -350,                   /* lower */
                                0,    0,    0,    0,    0,    0,    0, 0, 0, 0, 0, 0, /* root, base */
                                0,    0,    150,  0,    0,    0};                     /* tool */

int main(int argc, char** argv) {
  Forward forward;
  Jacobian jacobian;
  CheckMove checkMove;
  CheckProgram checkProgram;
  static const double axesSet[3][6] = {
      {10, -40, 30, 20, 50, -30}, {-120, -80, 100, 170, -20, 90}, {0, -90, 90, 0, 45, 0}};
  static const double start[6] = {1000, 0, 800, 0, 90, 0};
  static const double limitEnd[6] = {1000, 0, 660, 0, 90, 0};
  static const double passEnd[6] = {1000, 100, 800, 0, 90, 0};
  const double sentinel = -12345.5;
  const double radiansPerDegree = 3.141592654 / 180.0;
  double j[36], manipulability, distances[4], result[16], samples[7 * 400], plus[6], minus[6], shifted[6];
  double options[9] = {1, 1, 0.1, 0.1, 1, 10, 10, 1e-9, 1};
  double moves[2 * 8], results[2 * 16];
  int i, r, c, count, checked;

  {
    const int opened = OpenLibrary(argc, argv);
    if (opened != 0) return opened;
  }
  LOAD(forward, "VantrelForward");
  LOAD(jacobian, "VantrelJacobian");
  LOAD(checkMove, "VantrelCheckMove");
  LOAD(checkProgram, "VantrelCheckProgram");
  if (failures) return 1;

  /* The position rows in the base frame against central differences. */
  for (i = 0; i < 3; ++i) {
    CHECK(jacobian(kArm, axesSet[i], 0, j, &manipulability, distances) == 0, "Jacobian answers");
    CHECK(manipulability > 0.0, "manipulability positive away from the singular positions");
    for (c = 0; c < 6; ++c) {
      const double h = 1e-4;
      memcpy(shifted, axesSet[i], sizeof shifted);
      shifted[c] += h;
      CHECK(forward(kArm, shifted, plus) == 0, "Forward answers");
      shifted[c] -= 2 * h;
      CHECK(forward(kArm, shifted, minus) == 0, "Forward answers");
      for (r = 0; r < 3; ++r) {
        const double difference = (plus[r] - minus[r]) / (2 * h * radiansPerDegree);
        if (!(fabs(difference - j[6 * r + c]) <= 1e-6 * (1.0 + fabs(difference)))) {
          fprintf(stderr, "Jacobian %d: element %d,%d is %.12g, difference %.12g\n", i, r, c, j[6 * r + c], difference);
          ++failures;
        }
      }
    }
  }
  CHECK(fabs(distances[0] - 45.0) < 1e-9, "wrist distance is |A5|");

  /* The straight move down runs A2 into its +35 degree limit at 73 of 140 mm. */
  CHECK(checkMove(kArm, start, 0, 0, 0, limitEnd, NULL, result, samples, 400, &count) == 0, "CheckMove answers");
  CHECK(result[0] == 0.0 && result[2] == 2.0 && result[3] == 2.0 && result[4] == 35.0 && result[5] == 1.0,
        "fails at the upper limit of axis 2");
  CHECK(fabs(result[1] * 140.0 - 73.0) <= 1.0, "fails within one step of 73 mm");
  CHECK(count == 74 && samples[7 * (count - 1)] == result[1], "the samples end at the failing one");
  CHECK(samples[7 * (count - 1) + 2] > 35.0, "the failing sample stands past the limit");
  CHECK(checkMove(kArm, start, 0, 0, 0, limitEnd, options, result + 0, samples, 400, &count) == 0 && result[3] == 2.0,
        "the default options written out give the same answer");

  /* A move that passes ends at its target; a smaller capacity still counts every sample. */
  Fill(samples, 7 * 400, sentinel);
  CHECK(checkMove(kArm, start, 0, 0, 0, passEnd, NULL, result, samples, 10, &count) == 0, "CheckMove answers");
  CHECK(result[0] == 1.0 && result[1] == 1.0 && result[2] == 0.0, "passes");
  CHECK(count == 101, "one sample per mm and the start");
  CHECK(!Untouched(samples + 7 * 9, 7, sentinel) && Untouched(samples + 7 * 10, 7 * 390, sentinel),
        "writes the capacity asked, no more");
  CHECK(forward(kArm, result + 10, plus) == 0, "Forward answers");
  for (i = 0; i < 6; ++i) CHECK(fabs(plus[i] - passEnd[i]) < 1e-6, "the end axes reach the target");

  /* An axis move from those axes back to the start axes passes. */
  CHECK(checkMove(kArm, result + 10, -1, 1, 0, start, NULL, result, NULL, 0, &count) == 0 && result[0] == 1.0,
        "the axis move back passes");

  /* Bad arguments: -2, nothing written. */
  {
    static const double nan = NAN;
    double bad[6];
    int k;
    for (k = 0; k < 8; ++k) {
      int status;
      memcpy(bad, start, sizeof bad);
      Fill(result, 16, sentinel);
      count = -7;
      options[0] = 1;
      options[8] = 1;
      switch (k) {
        case 0:
          bad[2] = nan;
          status = checkMove(kArm, bad, 0, 0, 0, limitEnd, NULL, result, samples, 400, &count);
          break;
        case 1:
          status = checkMove(kArm, start, 8, 0, 0, limitEnd, NULL, result, samples, 400, &count);
          break;
        case 2:
          status = checkMove(kArm, start, 0, 2, 0, limitEnd, NULL, result, samples, 400, &count);
          break;
        case 3:
          status = checkMove(kArm, start, 0, 0, 0, limitEnd, NULL, result, samples, -1, &count);
          break;
        case 4:
          status = checkMove(kArm, start, 0, 0, 0, limitEnd, NULL, result, NULL, 5, &count);
          break;
        case 5:
          options[0] = 0;
          status = checkMove(kArm, start, 0, 0, 0, limitEnd, options, result, samples, 400, &count);
          break;
        case 6:
          options[8] = 0.5;
          status = checkMove(kArm, start, 0, 0, 0, limitEnd, options, result, samples, 400, &count);
          break;
        default:
          status = checkMove(kArm, start, 0, 0, 0, NULL, NULL, result, samples, 400, &count);
          break;
      }
      if (status != -2 || !Untouched(result, 16, sentinel) || count != -7) {
        fprintf(stderr, "bad argument %d: status %d, count %d\n", k, status, count);
        ++failures;
      }
    }
    options[0] = 1;
    options[8] = 1;
    Fill(j, 36, sentinel);
    CHECK(jacobian(kArm, axesSet[0], 2, j, &manipulability, distances) == -2 && Untouched(j, 36, sentinel),
          "Jacobian refuses frame 2");
    memcpy(bad, axesSet[0], sizeof bad);
    bad[4] = INFINITY;
    CHECK(jacobian(kArm, bad, 0, j, &manipulability, distances) == -2 && Untouched(j, 36, sentinel),
          "Jacobian refuses an infinite axis");
  }

  /* A start pose out of reach: no answer, not-a-number. */
  {
    static const double distant[6] = {5000, 0, 800, 0, 90, 0};
    CHECK(checkMove(kArm, distant, 0, 0, 0, limitEnd, NULL, result, samples, 400, &count) == -1, "out of reach");
    CHECK(result[1] != result[1] && count == 0, "not-a-number, no samples");
  }

  /* A program: sideways (passes), then down from there into the limit. */
  moves[0] = 0;
  moves[1] = 0;
  memcpy(moves + 2, passEnd, sizeof passEnd);
  moves[8] = 0;
  moves[9] = 0;
  memcpy(moves + 10, limitEnd, sizeof limitEnd);
  moves[10 + 1] = 100;
  CHECK(checkProgram(kArm, start, 0, moves, 2, NULL, results, &checked) == 0, "CheckProgram answers");
  CHECK(checked == 2 && results[0] == 1.0 && results[16] == 0.0 && results[16 + 3] == 2.0,
        "the second move fails at axis 2");
  moves[0] = 3;
  CHECK(checkProgram(kArm, start, 0, moves, 2, NULL, results, &checked) == -2, "a kind of 3 is refused");

  /* Across the wrist (fails), then on from that move's target axes (passes). */
  {
    static const double flip[6] = {0, 27.486864, -31.828859, 0, -4, 0};
    static const double on[6] = {0, 27.486864, -31.828859, 0, -10, 0};
    moves[0] = 1;
    moves[1] = 1;
    memcpy(moves + 2, flip, sizeof flip);
    moves[8] = 1;
    moves[9] = 1;
    memcpy(moves + 10, on, sizeof on);
    CHECK(checkProgram(kArm, start, 0, moves, 2, NULL, results, &checked) == 0, "CheckProgram answers again");
    CHECK(checked == 2 && results[0] == 0.0 && results[2] == 4.0 && results[16] == 1.0,
          "the program goes on after the move that fails at the wrist");
    CHECK(memcmp(results + 16 + 10, on, sizeof on) == 0, "and ends at the second target");
  }

  /* A move that cannot be checked (an axis move of 1e9 degrees): the move
     before it is written and counted, its own row is not-a-number. */
  {
    static const double endless[6] = {0, 0, 0, 0, 1e9, 0};
    moves[0] = 0;
    moves[1] = 0;
    memcpy(moves + 2, passEnd, sizeof passEnd);
    moves[8] = 1;
    moves[9] = 1;
    memcpy(moves + 10, endless, sizeof endless);
    CHECK(checkProgram(kArm, start, 0, moves, 2, NULL, results, &checked) == -1, "the second move cannot be checked");
    CHECK(checked == 1 && results[0] == 1.0 && results[16] != results[16], "the first move's answer is kept");
  }

  /* Start axes whose tool pose is not finite are a bad argument. */
  {
    static const double huge[6] = {0, 0, 0, 0, 1e308, 0};
    CHECK(checkMove(kArm, huge, -1, 0, 0, limitEnd, NULL, result, samples, 400, &count) == -2,
          "start axes without a finite pose are refused");
  }

  if (failures) {
    fprintf(stderr, "%d failures\n", failures);
    return 1;
  }
  printf("move host: all checks passed\n");
  return 0;
}
