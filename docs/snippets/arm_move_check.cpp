/*
 * Solves the axes for a start pose, checks a straight move down from there and examines the arm
 * where the move stopped. Each step feeds the next: start goes into the check, and the check's
 * endAxes go into the Jacobian.
 */
#include <cstdio>

#include "kinematics/arm_jacobian.h"
#include "kinematics/move_check.h"

int main() {
  using namespace vantrel;
  // The arm of examples/arm.json.
  const ArmGeometry arm{150, 600, 115, 620, 100, 450,
                        {0, 185, 35, 154, 350, 130, 350},
                        {0, -185, -155, -130, -350, -130, -350}};
  const Pose frames[3] = {Pose(), Pose(), Pose(0, 0, 150, 0, 0, 0)};

  // Start in configuration 0 at (1000, 0, 800), straight down to z = 660.
  double start[7];
  // Any result but 1 ends the program, since the move check needs solved start axes.
  if (StartAxesFromPose(&arm, frames, Pose(1000, 0, 800, 0, 90, 0), 0, start) != 1) return 1;
  const MoveCheckOptions options;  // 1 mm and 1 degree steps
  const MoveCheck check = CheckLinearMove(&arm, frames, start, Pose(1000, 0, 660, 0, 90, 0), options);
  if (check.status == MoveStatus::kFails && check.cause == MoveCause::kAxisLimit) {
    // The sample number counts from 0: with 50 samples the last is sample 49.
    std::printf("fails at %.4f (sample %zu): A%d at its %s limit %.0f\n", check.fraction, check.samples.size() - 1,
                check.axis, check.upper ? "upper" : "lower", check.limit);
  }
  const double* last = check.endAxes;
  std::printf("last sample that passed: A2 %.3f, A3 %.3f, A5 %.3f\n", last[2], last[3], last[5]);

  // The Jacobian there, and how far the arm is from its singular positions.
  const ArmJacobian jacobian = JacobianAt(&arm, frames, last, JacobianFrame::kBase);
  // Axis arrays keep A2 at index 2, but the matrix counts from 0, so row 2 is z and column 1 is
  // A2.
  std::printf("tool z per radian of A2: %.1f mm, manipulability %.3g\n", jacobian.elements[2][1],
              jacobian.manipulability);
  std::printf("wrist %.3f deg, elbow %.1f deg from stretched, wrist point %.1f mm from axis 1\n",
              jacobian.distances.wrist, jacobian.distances.elbowStretched, jacobian.distances.shoulder);
  return 0;
}
