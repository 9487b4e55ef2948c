/* Calls the four computing exports on random inputs from a fixed seed and
 * prints each call's six results as exact hexadecimal doubles, one call per
 * line. Built for Linux against libvantrel.so and for Windows against
 * Vantrel.dll (run under Wine), the two outputs compare the platforms call by
 * call (scripts/windows/compare_platforms.sh).
 *
 *   random_calls COUNT */
#include <stdio.h>
#include <stdlib.h>

#include <vantrel/vantrel.h>

static unsigned long long state = 0x9E3779B97F4A7C15ull;

/* xorshift64*: the same draws on every platform. */
static double Uniform(double low, double high) {
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  const unsigned long long r = state * 0x2545F4914F6CDD1Dull;
  return low + (high - low) * ((double)(r >> 11) / 9007199254740992.0);
}

static void VANTREL_CALL Ignore(const char* text, void* context) {
  (void)text;
  (void)context;
}

int main(int argc, char** argv) {
  const long count = argc > 1 ? atol(argv[1]) : 20000;
  VantrelSetMessageHandler(Ignore, NULL);
  for (long n = 0; n < count; ++n) {
    double in[18];
    for (int i = 0; i < 18; ++i) in[i] = i % 6 < 3 ? Uniform(-1000.0, 1000.0) : Uniform(-180.0, 180.0);
    const int mode = Uniform(0.0, 1.0) < 0.5 ? 0 : 1;
    double r[6] = {in[12], in[13], in[14], in[15], in[16], in[17]};
    switch (n % 4) {
      case 0:
        ShiftInBase(mode, in[0], in[1], in[2], in[3], in[4], in[5], &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
        break;
      case 1:
        ShiftInTool(mode, in[0], in[1], in[2], in[3], in[4], in[5], &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
        break;
      case 2:
        ShiftInWorld(mode, in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8], in[9], in[10], in[11], &r[0],
                     &r[1], &r[2], &r[3], &r[4], &r[5]);
        break;
      default:
        VBInterface(in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8], in[9], in[10], in[11], in[12],
                    in[13], in[14], in[15], in[16], in[17], &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
        break;
    }
    printf("%ld %a %a %a %a %a %a\n", n % 4, r[0], r[1], r[2], r[3], r[4], r[5]);
  }
  return 0;
}
