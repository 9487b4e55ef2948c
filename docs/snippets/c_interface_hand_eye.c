#include <stdio.h>
#include <vantrel/vantrel.h>

/* Rounding residue below three decimals shown as 0. */
static double Clean(double x) { return x > -5e-4 && x < 5e-4 ? 0.0 : x; }

static void Print(const char* name, const double* p) {
  printf("%s: %.3f %.3f %.3f %.3f %.3f %.3f\n", name, Clean(p[0]), Clean(p[1]), Clean(p[2]), Clean(p[3]),
         Clean(p[4]), Clean(p[5]));
}

int main(void) {
  /* Flange in base for four poses, and the camera's view of the target
   * (target in camera) in each: x, y, z in metres and the rotation vector
   * rx, ry, rz in radians, as a camera's pose estimate gives them. */
  const double robot[4][6] = {{800, 0, 500, 0, 0, 180},
                              {850, 100, 450, 30, 20, 160},
                              {750, -80, 520, -40, -15, -170},
                              {820, 60, 480, 10, 35, 175}};
  const double views[4][6] = {{0.024037827, 0.14076944, -0.39522923, 0.34220194, 0.06896445, 1.5795456},
                              {0.12769016, 0.1393429, -0.29459771, 0.48970234, -0.41499273, 0.96430448},
                              {-0.2134827, 0.18618555, -0.40193333, 0.4856338, 0.38504069, 2.2472119},
                              {0.28254886, 0.0729566, -0.26756107, -0.0059362547, -0.48844503, 1.3251514}};
  double camera[6], target[6], residuals[8], rms[2], sigma[12];
  /* mount 0: the camera on the flange; form 0: rotation vectors; 1000: metres to millimetres. */
  int status = VantrelHandEye(0, 0, 4, &robot[0][0], &views[0][0], 1000.0, 0, 0.0, 0.0, 0.0, 0.0, camera, target,
                              residuals, rms, sigma);
  printf("status %d (%s)\n", status, VantrelStatusText(status));
  Print("camera in flange", camera);
  Print("target in base", target);
  printf("rms %.3f mm, %.3f degrees\n", rms[0], rms[1]);
  return 0;
}
