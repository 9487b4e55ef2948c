/*
 * Calculates a target pose from known axis angles, then solves that pose back into angles, first
 * for all configurations and then for the one nearest the starting angles. Carrying the nearest
 * solution forward again checks the round trip.
 */
#include <cmath>
#include <cstdio>
#include <sstream>

#include "kinematics/arm_solutions.h"
#include "kinematics/pose_from_axis_angles.h"
#include "platform/console.h"

int main() {
  using namespace vantrel;
  // The arm of examples/arm.json: lengths in mm, limits in degrees (element 0 unused).
  const ArmGeometry arm{150, 600, 115, 620, 100, 450,
                        {0, 185, 35, 154, 350, 130, 350},
                        {0, -185, -155, -130, -350, -130, -350}};
  const Pose frames[3] = {Pose(), Pose(), Pose(0, 0, 150, 0, 0, 0)};  // root, base, tool in flange

  std::ostringstream intermediate;  // the routines' console text is not needed here
  SetConsole(&intermediate);

  const double current[7] = {0, 0, -20, 30, 0, 45, 300};  // 1-based, degrees
  const Pose target = PoseFromAxisAngles(&arm, frames, current);
  std::printf("target  %s\n", target.ToString().c_str());

  ArmSolution solutions[8];
  const int reachable = AllAxisAnglesFromPose(&arm, frames, &target, solutions);
  std::printf("%d of 8 configurations reach it\n", reachable);

  ArmSolution nearest;
  // nearest is read only when the call returns 1.
  if (NearestAxisAnglesFromPose(&arm, frames, &target, current, 1, &nearest) == 1) {
    std::printf("nearest: configuration %d, A6 %.3f\n", nearest.configuration, nearest.axes[6]);
    const Pose reached = PoseFromAxisAngles(&arm, frames, nearest.axes);
    // The three-argument hypot gives the distance between the two positions; the angles A, B and C
    // are not compared.
    const double error = std::hypot(reached.X - target.X, reached.Y - target.Y, reached.Z - target.Z);
    std::printf("carried forward, it is %s 1e-6 mm from the target\n", error < 1e-6 ? "within" : "beyond");
  }
  // Ends the redirection while intermediate still exists, since the stream is destroyed when main
  // returns.
  SetConsole(nullptr);
  return 0;
}
