/* The same library calls as `vantrel shift base --input FILE OFFSET`, in a
   plain C loop over poses already in memory: the floor the tool's pose-list
   pipeline is measured against. Reads the list (X,Y,Z,A,B,C lines) from the
   file named by the first argument, then times ShiftInBase over all of it and
   prints the seconds. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "exports/vantrel.h"

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  FILE *in = fopen(argv[1], "r");
  if (!in) return 2;
  size_t capacity = 1024, count = 0;
  double *poses = malloc(capacity * 6 * sizeof *poses);
  double *p;
  while (poses) {
    if (count == capacity) {
      capacity *= 2;
      poses = realloc(poses, capacity * 6 * sizeof *poses);
      if (!poses) break;
    }
    p = poses + 6 * count;
    if (fscanf(in, "%lf,%lf,%lf,%lf,%lf,%lf", p, p + 1, p + 2, p + 3, p + 4, p + 5) != 6) break;
    ++count;
  }
  fclose(in);
  if (!poses) return 2;
  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (size_t i = 0; i < count; ++i) {
    p = poses + 6 * i;
    ShiftInBase(0, 10, 0, 0, 0, 0, 0, p, p + 1, p + 2, p + 3, p + 4, p + 5);
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  /* Uses the results, so that the loop cannot be dropped. */
  double sum = 0;
  for (size_t i = 0; i < 6 * count; ++i) sum += poses[i];
  fprintf(stderr, "checksum %g over %zu poses\n", sum, count);
  printf("%.6f\n", (double)(end.tv_sec - start.tv_sec) + 1e-9 * (double)(end.tv_nsec - start.tv_nsec));
  free(poses);
  return 0;
}
