#pragma once

#include "frames/pose.h"
#include "kinematics/arm_geometry.h"

namespace vantrel {

/// Whether a kinematics result holds an answer.
enum class KinematicsStatus {
  /// The values are the answer.
  kAnswered,
  /// No answer: a length, frame value or axis value is not finite (the values
  /// are then not-a-number).
  kNoAnswer,
};

/// The frame the Jacobian's velocities are expressed in.
enum class JacobianFrame {
  /// The base frame of the targets.
  kBase,
  /// The tool frame at the axes given.
  kTool,
};

/// How far a set of axes stands from each of the arm's singular positions,
/// in the terms of the axes and the wrist point.
struct SingularityDistances {
  /// Wrist: |A5| from 0 (or from ±180), in degrees; at 0 axes 4 and 6 turn
  /// about one line.
  double wrist;
  /// Elbow stretched: how far A3 is, in degrees, from the value that puts the
  /// wrist point straight out from axis 3 along the upper arm (the arm's
  /// longest reach).
  double elbowStretched;
  /// Elbow folded: how far A3 is, in degrees, from the value that folds the
  /// wrist point back onto the upper arm (the shortest reach).
  double elbowFolded;
  /// Shoulder: the wrist point's distance from axis 1, in the length unit;
  /// at 0 axis 1 does not move the wrist point.
  double shoulder;
};

/// The arm's Jacobian at a set of axes, with its manipulability and the
/// distances to the singular positions.
struct ArmJacobian {
  /// kAnswered, or kNoAnswer for an input that is not finite.
  KinematicsStatus status;
  /// elements[r][c]: the rate of tool velocity component r per radian of
  /// axis c + 1 (radians of the library, 3.141592654 / 180 per degree).
  /// Rows 0 to 2 are the velocity of the tool point (length unit per
  /// radian), rows 3 to 5 the angular velocity (radian per radian), both in
  /// the frame asked for.
  double elements[6][6];
  /// |det J|, the volume of the velocities one radian on every axis gives
  /// (length unit cubed); 0 at a singular position. It does not depend on
  /// the frame asked for.
  double manipulability;
  /// The distances to the singular positions at these axes.
  SingularityDistances distances;
};

/// The distances to the singular positions for axes[1] to axes[6] in
/// degrees (1-based): they depend on the arm's lengths and the axes only.
/// Not-a-number values for a length or axis value that is not finite.
/// Reports nothing.
SingularityDistances SingularityDistancesAt(const ArmGeometry* geometry, const double* axes);

/// The 6×6 Jacobian of the tool pose at axes[1] to axes[6] in degrees
/// (1-based), frames as for PoseFromAxisAngles (root, base, tool in
/// flange), in the base or the tool frame. No limit is read. Writes no
/// console text; the only report is the orthogonality report the pose
/// product root⁻¹ · base can make for angles of extreme size, as in
/// PoseFromAxisAngles.
ArmJacobian JacobianAt(const ArmGeometry* geometry, const Pose* frames, const double* axes, JacobianFrame frame);

}  // namespace vantrel
