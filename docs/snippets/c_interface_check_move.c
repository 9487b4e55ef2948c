#include <stdio.h>
#include <vantrel/vantrel.h>

int main(void) {
  /* examples/arm.json: lengths, upper and lower limits, root, base, tool. */
  const double arm[36] = {150, 600, 115, 620, 100, 450, 185, 35, 154, 350, 130, 350,
                          -185, -155, -130, -350, -130, -350, 0, 0, 0, 0, 0, 0,
                          0, 0, 0, 0, 0, 0, 0, 0, 150, 0, 0, 0};
  const double start[6] = {1000, 0, 800, 0, 90, 0}; /* a pose, solved in configuration 0 */
  const double target[6] = {1000, 0, 660, 0, 90, 0};
  double result[16], samples[200 * 7];
  int count, status;

  /* A linear move (kind 0) to a pose (targetIsAxes 0) with the default options. */
  status = VantrelCheckMove(arm, start, 0, 0, 0, target, NULL, result, samples, 200, &count);
  printf("%s, passes %g, fraction %.4f, cause %g, axis %g, limit %g\n", VantrelStatusText(status), result[0],
         result[1], result[2], result[3], result[4]);
  printf("%d samples, the last at %.4f with A2 %.3f\n", count, samples[7 * (count - 1)],
         samples[7 * (count - 1) + 2]);
  return 0;
}
