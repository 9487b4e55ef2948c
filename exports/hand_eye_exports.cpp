/*
 * Calibrates a camera against a robot from paired robot poses and observations, for two forms of
 * the equation. Both exports are thin wrappers that differ in the name and the equation they pass
 * to HandEyeExport, which does all the work. That function checks the flags and the count, copies
 * the inputs, fills the settings and has them checked before it starts the calibration. The
 * camera, target, sigma and rms outputs then follow the status, and residuals are written if the
 * caller gave room for them.
 */
#include <cstddef>
#include <limits>
#include <vector>

#include "exports/operation_export.h"
#include "exports/vantrel.h"
#include "operations/hand_eye.h"

namespace ops = vantrel::operations;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The body shared by both equations: reads every input, runs the operation
// and writes its outputs for its status.
ops::Status HandEyeExport(const char* name, ops::HandEyeEquation equation, int mount, int form, int count,
                          const double* robotPoses, const double* observations, double lengthScale,
                          int hasAxisValue, double axisValue, double rotationWeight, double outlierLength,
                          double outlierDegrees, double* camera, double* target, double* residuals, double* rms,
                          double* sigma) {
  // The residuals pointer is missing from this list because it is optional and is tested before
  // its loop.
  if (vantrel::NullArgument(name, {robotPoses, observations, camera, target, rms, sigma})) {
    return ops::Status::kBadArgument;
  }
  if (mount != 0 && mount != 1) return vantrel::RefuseArgument(name, "mount");
  if (form < 0 || form > 2) return vantrel::RefuseArgument(name, "form");
  // The test for less than 3 comes first, so a negative count is refused before the cast could
  // turn it into a huge size.
  if (count < 3 || static_cast<std::size_t>(count) > ops::kMostHandEyePoses) {
    return vantrel::RefuseArgument(name, "count");
  }
  if (hasAxisValue != 0 && hasAxisValue != 1) return vantrel::RefuseArgument(name, "hasAxisValue");
  // The cast relies on the range check above, which lets only 0, 1 and 2 through.
  const ops::ObservationForm observationForm = static_cast<ops::ObservationForm>(form);
  const std::size_t n = static_cast<std::size_t>(count);
  // The number of doubles in one observation depends on the form, and the caller's array must hold
  // n times as many. If a form takes 6 values, 10 poses read 60 doubles.
  const std::size_t per = static_cast<std::size_t>(ops::ObservationValueCount(observationForm));
  std::vector<ops::PoseValues> poses(n);
  for (std::size_t k = 0; k < n; ++k) poses[k] = vantrel::ReadValues<6>(robotPoses + 6 * k);
  const std::vector<double> views(observations, observations + n * per);
  ops::HandEyeSettings settings;
  settings.fixedCamera = mount == 1;
  settings.lengthScale = lengthScale;
  settings.hasAxisValue = hasAxisValue == 1;
  settings.axisValue = axisValue;
  settings.rotationWeight = rotationWeight;
  settings.outlierLength = outlierLength;
  settings.outlierDegrees = outlierDegrees;
  // The settings are checked as a whole, so each field has to be filled before this call. A null
  // name means that nothing is out of range; otherwise the name goes into the report, so the host
  // learns which setting was refused.
  const ops::HandEyeSettingFault fault = ops::HandEyeSettingOutOfRange(settings);
  if (fault.name != nullptr) return vantrel::RefuseArgument(name, fault.name);
  const ops::HandEyeCalibration r = ops::CalibrateHandEye(equation, observationForm, settings, poses, views);
  if (r.status == ops::Status::kBadArgument) return vantrel::Refused(name, r.reports);
  vantrel::ReportToHost(r.reports);
  // A bad argument has already returned, so from here on each output is filled, either with values
  // or with not-a-number.
  vantrel::WriteForStatus(r.status, r.camera, camera);
  vantrel::WriteForStatus(r.status, r.target, target);
  vantrel::WriteForStatus(r.status, r.sigma, sigma);
  // The two figures have different units and are written as a pair: rms[0] is the length and
  // rms[1] the degrees.
  vantrel::WriteForStatus(r.status, std::array<double, 2>{r.rmsLength, r.rmsDegrees}, rms);
  if (residuals != nullptr) {
    for (std::size_t k = 0; k < n; ++k) {
      // Each pose has two values, so pose 4 fills residuals[8] and residuals[9]. The status is
      // tested first, so r.residuals is not indexed when there is no answer.
      residuals[2 * k] = r.status == ops::Status::kNoAnswer ? kNaN : r.residuals[k][0];
      residuals[2 * k + 1] = r.status == ops::Status::kNoAnswer ? kNaN : r.residuals[k][1];
    }
  }
  return r.status;
}

}  // namespace

extern "C" VANTREL_API int VANTREL_CALL VantrelHandEye(int mount, int form, int count, const double* robotPoses,
                                                       const double* observations, double lengthScale,
                                                       int hasAxisValue, double axisValue, double rotationWeight,
                                                       double outlierLength, double outlierDegrees, double* camera,
                                                       double* target, double* residuals, double* rms,
                                                       double* sigma) {
  return vantrel::RunOperationExport("VantrelHandEye", [&] {
    // The export's own name is passed along so that reports from the shared body name the function
    // the host called.
    return HandEyeExport("VantrelHandEye", ops::HandEyeEquation::kHandEye, mount, form, count, robotPoses,
                         observations, lengthScale, hasAxisValue, axisValue, rotationWeight, outlierLength,
                         outlierDegrees, camera, target, residuals, rms, sigma);
  });
}

extern "C" VANTREL_API int VANTREL_CALL VantrelRobotWorldHandEye(
    int mount, int form, int count, const double* robotPoses, const double* observations, double lengthScale,
    int hasAxisValue, double axisValue, double rotationWeight, double outlierLength, double outlierDegrees,
    double* camera, double* target, double* residuals, double* rms, double* sigma) {
  return vantrel::RunOperationExport("VantrelRobotWorldHandEye", [&] {
    // The arguments match those of the other export; the equation alone selects the different
    // calculation.
    return HandEyeExport("VantrelRobotWorldHandEye", ops::HandEyeEquation::kRobotWorld, mount, form, count,
                         robotPoses, observations, lengthScale, hasAxisValue, axisValue, rotationWeight,
                         outlierLength, outlierDegrees, camera, target, residuals, rms, sigma);
  });
}
