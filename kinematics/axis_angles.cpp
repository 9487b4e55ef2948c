#include "kinematics/axis_angles.h"

#include <cmath>
#include <ostream>

#include "frames/angles.h"
#include "frames/frame.h"
#include "frames/detail/frame_elements.h"
#include "kinematics/detail/arm_inverse.h"
#include "kinematics/axis_values.h"
#include "kinematics/finite_values.h"
#include "numeric/finite.h"
#include "platform/console.h"

namespace vantrel {

using namespace detail;
namespace {

// The pure translation by h along z.
Pose Tz(double h) { return Pose(0.0, 0.0, h, 0.0, 0.0, 0.0); }

}  // namespace

int AxisAnglesFromPose(const ArmGeometry* geometry, const Pose* frames, const ConfiguredPose* target,
                       double* axes) {
  const ArmGeometry arm = *geometry;
  const double d4 = arm.flangeDistance;
  const double d5 = arm.shoulderHeight;
  const Pose& rootInWorld = frames[0];
  const Pose& baseInWorld = frames[1];
  const Pose& toolInFlange = frames[2];
  const uint16_t configuration = target->configuration;
  const bool finite = ArmFinite(arm, frames) && PoseFinite(target->pose);

  // Flange in the root frame, then the wrist point measured from the height of
  // axis 2, with the flange's orientation.
  const Pose baseInRoot = rootInWorld.Inverse() * baseInWorld;
  const Pose targetInRoot = baseInRoot * target->pose;
  const Pose flangeInTool = toolInFlange.Inverse();
  const Pose flangeInRoot = targetInRoot * flangeInTool;
  const Pose wristAtFlange = flangeInRoot * Tz(-d4);
  const Pose V = Tz(-d5) * wristAtFlange;
  // Where one of these poses lost rotation under the guard of the angle
  // extraction (B near ±90, A set to 0: up to 1.1e-4 rad), the wrist pose is
  // carried as a matrix from the target on.
  const bool wristInBand =
      finite && (ProductLosesRotation(baseInRoot, target->pose, targetInRoot) ||
                 InverseLosesRotation(toolInFlange, flangeInTool) ||
                 ProductLosesRotation(targetInRoot, flangeInTool, flangeInRoot) ||
                 ProductLosesRotation(flangeInRoot, Tz(-d4), wristAtFlange) ||
                 ProductLosesRotation(Tz(-d5), wristAtFlange, V));
  FrameElements wrist;
  if (wristInBand) {
    FrameElements targetInBase;
    FillFrameElements(targetInBase, target->pose);
    WristFromTarget(arm, baseInRoot, targetInBase, toolInFlange, wrist);
  } else {
    FillFrameElements(wrist, V);
  }
  std::ostream& out = Console();
  // Text that goes nowhere is not built.
  const bool written = !ConsoleDiscarded();
  if (written) out << "hwp_in_iro" << (wristInBand ? PoseFromElements(wrist) : V).ToString();

  // A non-finite input gives no axes.
  if (!finite) return 0;
  if (ArmAxesToWrist(arm, wrist[1][4], wrist[2][4], wrist[3][4], configuration, axes) == 0) return 0;

  // Hand orientation left once axes 1 to 3 are undone.
  const Pose P1(0.0, 0.0, 0.0, -axes[1], 0.0, 0.0);
  const Pose P2(0.0, 0.0, 0.0, 0.0, axes[2] + axes[3] + 90.0, 0.0);
  const Pose forearm = P1 * P2;
  const Pose forearmInverse = forearm.Inverse();
  const Pose O = forearmInverse * V;
  // The same guard on the forearm (A2 + A3 near 0 or ±180) or on the hand
  // (A5 near ±90 with A6 near 0 or ±180): the hand goes on as a matrix.
  const bool handInBand = wristInBand || ProductLosesRotation(P1, P2, forearm) ||
                          InverseLosesRotation(forearm, forearmInverse) || ProductLosesRotation(forearmInverse, V, O);
  FrameElements M;
  if (handInBand) {
    HandFromWrist(axes, wrist, M);
  } else {
    FillFrameElements(M, O);
  }

  if (written) {
    out << "O:" << std::endl;
    if (handInBand) {
      Frame shown;
      for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 4; ++j) shown[i][j] = M[i][j];
      }
      out << shown.ToString();
    } else {
      out << Frame(O).ToString();
    }
    out << std::endl;
    out << "hand_delta_ori:  " << (handInBand ? PoseFromElements(M) : O).ToString() << std::endl;
  }

  // The hand rotation is Rz(-theta4)·Ry(theta5)·Rz(theta6).
  WristAxes(M, configuration, axes);
  for (int i = 4; i <= 6; ++i) axes[i] = axes[i] * kDegreesPerRadian;
  // Finite inputs of extreme size can still overflow on the way.
  if (!AllFinite(axes + 1, 6)) return 0;
  NormalizeAxis3(arm, axes);
  return 1;
}

}  // namespace vantrel
