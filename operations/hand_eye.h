#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "operations/report.h"
#include "operations/status.h"
#include "operations/values.h"

namespace vantrel {
namespace operations {

/// Which unknowns a hand-eye calibration solves for.
enum class HandEyeEquation {
  kHandEye,     ///< AX = XB: the camera from the motions, the target from the camera.
  kRobotWorld,  ///< AX = ZB: camera and target at once.
};

/// The forms an observation (target in camera) may be given in.
enum class ObservationForm {
  kRotationVector,  ///< x, y, z, rx, ry, rz, the rotation vector in radians (6 values)
  kQuaternion,      ///< x, y, z, w, qx, qy, qz (7 values)
  kMatrix,          ///< the 4×4 matrix row by row (16 values)
};

/// The number of values one observation takes in the form.
int ObservationValueCount(ObservationForm form);
/// "rotation-vector", "quaternion" or "matrix".
const char* ObservationFormName(ObservationForm form);
/// Reads a form from its name; false for any other text.
bool ParseObservationForm(const std::string& name, ObservationForm* form);

/// At most this many poses per calibration, at every door.
constexpr std::size_t kMostHandEyePoses = 1000000;

/// Settings of a hand-eye calibration.
struct HandEyeSettings {
  bool fixedCamera = false;      ///< False: camera on the flange ("hand"); true: camera fixed ("fixed").
  double lengthScale = 1.0;      ///< Multiplies the views' translations into the robots' length unit; (0, 1e12].
  bool hasAxisValue = false;     ///< Whether axisValue fixes the camera along a common rotation axis.
  double axisValue = 0.0;        ///< The camera's coordinate along that axis, robot length units; |value| <= 1e12.
  double rotationWeight = 0.0;   ///< Length per radian weighting rotation residuals, at most 1e12; 0: the default.
  double outlierLength = 0.0;    ///< Rejects poses whose length residual exceeds it; 0: off.
  double outlierDegrees = 0.0;   ///< Rejects poses whose rotation residual exceeds it (degrees); 0: off.
};

/// The first setting out of range and the range it must lie in, or a null
/// name when every setting is in range.
struct HandEyeSettingFault {
  const char* name = nullptr;   ///< "lengthScale", "axisValue", "rotationWeight", "outlierLength", "outlierDegrees".
  const char* range = nullptr;  ///< "a number above 0 and at most 1e12", ...
};
/// Checks the settings in the order of HandEyeSettingFault::name.
HandEyeSettingFault HandEyeSettingOutOfRange(const HandEyeSettings& settings);

/// A direction the motions leave free.
struct HandEyeFreeDirection {
  std::string name;          ///< "the translation along the common axis is undetermined"
  PointValues cameraAxis{};  ///< Unit axis in the camera's reference (flange or base).
  PointValues targetAxis{};  ///< Unit axis in the target's reference (base or flange).
  bool fixedByValue = false; ///< True when the given axis value fixed it.
};

/// The result of a hand-eye calibration. Directions: see HandEyeCameraName
/// and HandEyeTargetName.
struct HandEyeCalibration {
  PoseValues camera{};                    ///< Camera in flange (hand) or camera in base (fixed).
  PoseValues target{};                    ///< Target in base (hand) or target in flange (fixed).
  std::array<double, 12> sigma{};         ///< 1σ of camera X..C then target X..C (length, degrees).
  std::vector<std::array<double, 2>> residuals;  ///< Per given pose: length, degrees.
  std::vector<bool> rejected;             ///< Per given pose: rejected as an outlier.
  double rmsLength = 0.0;                 ///< Over the poses used.
  double rmsDegrees = 0.0;                ///< Over the poses used.
  double maxLength = 0.0;                 ///< Over the poses used.
  double maxDegrees = 0.0;                ///< Over the poses used.
  double rotationWeight = 0.0;            ///< The weight the cost used.
  double condition = 0.0;                 ///< Of the normal matrix, 1 ideal.
  double axisSpreadDegrees = 0.0;         ///< How far the rotation axes spread.
  double cost = 0.0;                      ///< The cost at the result.
  int iterations = 0;                     ///< Iterations of the refinement.
  std::vector<std::string> caveats;       ///< Stable names: "parallel-axes", "weak-motion", ...
  std::vector<HandEyeFreeDirection> undetermined;  ///< Empty when none.
  Status status = Status::kBadArgument;   ///< What the operation gave.
  Reports reports;                        ///< The reports made during the call.
};

/// "camera in flange" or "camera in base".
const char* HandEyeCameraName(bool fixedCamera);
/// "target in base" or "target in flange".
const char* HandEyeTargetName(bool fixedCamera);

/// Hand-eye calibration from robot poses (flange in base) and observations
/// (target in camera, observationValues holds robotPoses.size() of them one
/// after another in `form`). Bad argument, with a report naming the pose,
/// for lists of different lengths, fewer than 3 poses, a value that is not
/// finite, an observation that is no pose in its form or whose translation
/// times the scale exceeds 1e12, or a setting out of range; no answer (every value not-a-number, report) for pure
/// translations or overflow; a caveat, reported, for parallel axes, weak
/// motions, rejected outliers, no convergence, residuals too large for a
/// real calibration or a normalised quaternion; a report without a caveat
/// when an axis value was given for rotations that are not about parallel
/// axes (it is not used).
HandEyeCalibration CalibrateHandEye(HandEyeEquation equation, ObservationForm form, const HandEyeSettings& settings,
                                    const std::vector<PoseValues>& robotPoses,
                                    const std::vector<double>& observationValues);

}  // namespace operations
}  // namespace vantrel
