#include <stdio.h>
#include <vantrel/vantrel.h>

int main(void) {
  /* Two poses as Euler angles (fixed axes x, y, z, degrees) to quaternions, w first. */
  const double euler[12] = {100, 0, 50, 0, 0, 90, 0, 0, 0, 0, 90, 0};
  double quaternions[14], back[12], length, degrees;
  int status = VantrelConvertPoses("euler-xyz", "quaternion", 2, euler, quaternions);
  printf("status %d: %.6f %.6f %.6f %.6f\n", status, quaternions[3], quaternions[4], quaternions[5], quaternions[6]);
  status = VantrelConvertPoses("quaternion", "euler-xyz", 2, quaternions, back);
  printf("status %d: back %g %g %g\n", status, back[9], back[10], back[11]);
  status = VantrelPoseDistance("euler-xyz", euler, euler + 6, &length, &degrees);
  printf("status %d: %g apart, %g degrees\n", status, length, degrees);
  /* An unknown form: -2, nothing written. */
  printf("status %d\n", VantrelConvertPoses("euler-xyy", "quaternion", 2, euler, quaternions));
  return 0;
}
