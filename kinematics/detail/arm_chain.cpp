#include "kinematics/detail/arm_chain.h"

#include "frames/detail/pose_frame.h"

namespace vantrel {
namespace detail {

int AxisTurnSign(int axis) { return axis == 1 || axis == 4 ? -1 : 1; }

int AxisColumn(int axis) { return axis == 2 || axis == 3 || axis == 5 ? 2 : 3; }

void FillArmChain(const ArmGeometry& arm, const Pose* frames, const double* axes, ArmChain& chain) {
  // The same link poses as PoseFromAxisAngles, multiplied from the base on.
  const Pose links[7] = {Pose(0.0, 0.0, arm.shoulderHeight, -axes[1], 0.0, 0.0),
                         Pose(arm.shoulderOffset, 0.0, 0.0, 0.0, axes[2], 0.0),
                         Pose(arm.upperArmLength, 0.0, 0.0, 0.0, axes[3], 0.0),
                         Pose(arm.forearmOffset, 0.0, arm.forearmLength, 0.0, 90.0, 0.0),
                         Pose(0.0, 0.0, 0.0, -axes[4], 0.0, 0.0),
                         Pose(0.0, 0.0, 0.0, 0.0, axes[5], 0.0),
                         Pose(0.0, 0.0, arm.flangeDistance, axes[6], 0.0, 0.0)};
  const Pose baseInRoot = frames[0].Inverse() * frames[1];
  FrameElements rootInBase;
  {
    FrameElements base;
    FillFrameElements(base, baseInRoot);
    FillRigidInverse(base, rootInBase);
  }
  chain.links[0] = rootInBase;
  FrameElements current = rootInBase;
  FrameElements link;
  FrameElements next;
  // Axis 1 turns the first link pose, axes 2 and 3 the next two; the fixed
  // quarter turn to the hand, then axes 4, 5 and 6.
  const int axisAfter[7] = {1, 2, 3, 0, 4, 5, 6};
  for (int k = 0; k < 7; ++k) {
    const int axis = axisAfter[k];
    if (axis != 0) {
      // The axis frame: the link's translation with the turn not yet applied.
      FillFrameElements(link, Pose(links[k].X, links[k].Y, links[k].Z, 0.0, 0.0, 0.0));
      MultiplyFiniteFrames(current, link, chain.links[axis]);
    }
    FillFrameElements(link, links[k]);
    MultiplyFiniteFrames(current, link, next);
    current = next;
  }
  for (int i = 1; i <= 3; ++i) chain.wristPoint[i] = chain.links[4][i][4];
  chain.wristPoint[0] = 0.0;
  FrameElements tool;
  FillFrameElements(tool, frames[2]);
  MultiplyFiniteFrames(current, tool, chain.tool);
}

void ToolInBase(const ArmGeometry& arm, const Pose* frames, const double* axes, FrameElements& tool) {
  ArmChain chain;
  FillArmChain(arm, frames, axes, chain);
  tool = chain.tool;
}

}  // namespace detail
}  // namespace vantrel
