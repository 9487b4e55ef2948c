#pragma once

#include "frames/detail/frame_elements.h"
#include "frames/detail/pose_frame.h"
#include "frames/pose.h"
#include "kinematics/arm_geometry.h"

namespace vantrel {
namespace detail {

/// left · right for two frames with row 4 0, 0, 0, 1, all 16 elements of
/// result written: the fast product's rows 1 to 3 and row 4 0, 0, 0, 1.
/// result must be neither factor. Reports nothing.
inline void MultiplyFiniteFrames(const FrameElements& left, const FrameElements& right, FrameElements& result) {
  MultiplyFrameElements(left, right, result);
  result[4][1] = 0.0;
  result[4][2] = 0.0;
  result[4][3] = 0.0;
  result[4][4] = 1.0;
}

/// The arm's link frames for one set of axis values, as plain 4×4 arrays
/// (no angle extraction on the way), all in the base frame.
struct ArmChain {
  /// links[i] for i = 1 to 6: the frame whose z axis (axes 1, 4, 6) or y axis
  /// (axes 2, 3, 5) axis i turns about, with its origin on that axis; the
  /// sense of turning is given by AxisTurnSign. links[0] is the root frame.
  FrameElements links[7];
  /// The wrist point, where axes 4, 5 and 6 meet (column 4 of links[4]).
  double wristPoint[4];
  /// The tool frame in the base frame.
  FrameElements tool;
};

/// +1 or −1: axis i (1 to 6) turns the arm by +1 or −1 times its value about
/// the axis column of links[i] (z for axes 1, 4 and 6, y for 2, 3 and 5).
int AxisTurnSign(int axis);

/// 2 for axes about a link's y axis (2, 3, 5), 3 for those about its z axis.
int AxisColumn(int axis);

/// Fills the chain for axes[1] to axes[6] in degrees, with the link formulas
/// of PoseFromAxisAngles and the base in the root frame as root⁻¹ · base in
/// the Pose product. No finiteness check; reports nothing.
void FillArmChain(const ArmGeometry& arm, const Pose* frames, const double* axes, ArmChain& chain);

/// The tool in the base frame for axes[1] to axes[6] in degrees, as
/// FillArmChain computes it.
void ToolInBase(const ArmGeometry& arm, const Pose* frames, const double* axes, FrameElements& tool);

}  // namespace detail
}  // namespace vantrel
