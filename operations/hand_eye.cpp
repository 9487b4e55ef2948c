/*
 * Runs a hand-eye calibration from flat lists of numbers and turns the solver's answer into plain
 * values, text caveats and reports. CalibrateHandEye first compares the list sizes and checks the
 * settings, then converts pose by pose and stops at the first one refused, and only then calls one
 * of the two solvers. Refusals return early with the default bad-argument status. After the
 * solver, its values are copied first and the status is settled last, because a missing answer
 * overwrites the copied values with not-a-number. Reports gather in one collection that each exit
 * hands over to the result.
 */
#include "operations/hand_eye.h"

#include <cmath>
#include <limits>

#include "frames/frame.h"
#include "frames/rotation_forms.h"
#include "operations/caveats.h"
#include "operations/value_range.h"
#include "platform/text_format.h"
#include "solvers/hand_eye.h"

namespace vantrel {
namespace operations {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Only the kind is set; the other fields of RotationForm keep their defaults. A form that is
// neither quaternion nor matrix is taken as a rotation vector.
RotationForm FormOf(ObservationForm form) {
  RotationForm f;
  f.kind = form == ObservationForm::kQuaternion ? RotationFormKind::kQuaternion
           : form == ObservationForm::kMatrix   ? RotationFormKind::kMatrix
                                                : RotationFormKind::kRotationVector;
  return f;
}

// These strings end up in HandEyeCalibration::caveats, where callers can compare them, so changing
// one changes the interface. A value outside the enum gives "unknown".
const char* CaveatName(HandEyeCaveat caveat) {
  switch (caveat) {
    case HandEyeCaveat::kInvalidInput:
      return "invalid-input";
    case HandEyeCaveat::kTooFewPoses:
      return "too-few-poses";
    case HandEyeCaveat::kPureTranslations:
      return "pure-translations";
    case HandEyeCaveat::kParallelAxes:
      return "parallel-axes";
    case HandEyeCaveat::kWeakMotion:
      return "weak-motion";
    case HandEyeCaveat::kOutliersRejected:
      return "outliers-rejected";
    case HandEyeCaveat::kNotConverged:
      return "not-converged";
    case HandEyeCaveat::kImplausibleResiduals:
      return "implausible-residuals";
  }
  return "unknown";
}

// The limit itself passes. Not-a-number fails because its comparison is false, and infinity fails
// because it exceeds the limit.
bool WithinCap(double x) { return std::fabs(x) <= kHandEyeLargestLength; }

// A translation in a view's unit that stays within the cap once scaled.
bool TranslationWithinCap(const RigidTransform& t, double lengthScale) {
  // The product is tested, not the raw coordinate: 1e10 with a scale of 1000 gives 1e13 and is
  // refused, although 1e10 alone would pass.
  for (double x : t.translation)
    if (!WithinCap(x * lengthScale)) return false;
  return true;
}

// Frame is indexed from 1, RigidTransform from 0: rotation[0][2] goes to f[1][3], and the
// translation fills column 4 of rows 1 to 3.
Frame FrameOf(const RigidTransform& t) {
  Frame f;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) f[i + 1][j + 1] = t.rotation[i][j];
    f[i + 1][4] = t.translation[i];
  }
  return f;
}

PointValues Axis(const std::array<double, 3>& a) { return PointValues{a[0], a[1], a[2]}; }

// Every value of an answer not-a-number, the residual list kept in size.
void ClearToNotANumber(HandEyeCalibration& r) {
  // The rejected flags, iterations, caveats and free directions are not touched, so a result
  // without an answer still tells why.
  r.camera = NotANumber<6>();
  r.target = NotANumber<6>();
  r.sigma = NotANumber<12>();
  for (auto& residual : r.residuals) residual = {kNaN, kNaN};
  r.rmsLength = r.rmsDegrees = r.maxLength = r.maxDegrees = kNaN;
  r.rotationWeight = r.condition = r.axisSpreadDegrees = r.cost = kNaN;
}

bool Has(const HandEyeResult& r, HandEyeCaveat caveat) {
  for (HandEyeCaveat c : r.caveats)
    if (c == caveat) return true;
  return false;
}

}  // namespace

// CalibrateHandEye uses this count both as a divisor and as the stride through the flat
// observation list.
int ObservationValueCount(ObservationForm form) { return RotationFormValueCount(FormOf(form)); }

const char* ObservationFormName(ObservationForm form) {
  switch (form) {
    case ObservationForm::kQuaternion:
      return "quaternion";
    case ObservationForm::kMatrix:
      return "matrix";
    case ObservationForm::kRotationVector:
      break;
  }
  // The rotation vector shares this return with values outside the enum, so the function never
  // returns null.
  return "rotation-vector";
}

bool ParseObservationForm(const std::string& name, ObservationForm* form) {
  // Comparing with ObservationFormName keeps reading and writing on the same spellings. A new form
  // has to be added to this list as well, or its name is not recognised. *form changes only on a
  // match.
  for (ObservationForm f : {ObservationForm::kRotationVector, ObservationForm::kQuaternion, ObservationForm::kMatrix}) {
    if (name == ObservationFormName(f)) {
      *form = f;
      return true;
    }
  }
  return false;
}

// The else-if chain reports just the first fault. axisValue is checked even when hasAxisValue is
// false, and the two outlier limits have no upper bound besides being finite.
HandEyeSettingFault HandEyeSettingOutOfRange(const HandEyeSettings& s) {
  HandEyeSettingFault fault;
  if (!(std::isfinite(s.lengthScale) && s.lengthScale > 0.0 && WithinCap(s.lengthScale))) {
    fault = {"lengthScale", "a number above 0 and at most 1e12"};
  } else if (!(std::isfinite(s.axisValue) && WithinCap(s.axisValue))) {
    fault = {"axisValue", "a number from -1e12 to 1e12"};
  } else if (!(std::isfinite(s.rotationWeight) && s.rotationWeight >= 0.0 && WithinCap(s.rotationWeight))) {
    fault = {"rotationWeight", "a number of at least 0 and at most 1e12 (0: the default)"};
  } else if (!(std::isfinite(s.outlierLength) && s.outlierLength >= 0.0)) {
    fault = {"outlierLength", "a finite number of at least 0 (0: off)"};
  } else if (!(std::isfinite(s.outlierDegrees) && s.outlierDegrees >= 0.0)) {
    fault = {"outlierDegrees", "a finite number of at least 0 (0: off)"};
  }
  return fault;
}

const char* HandEyeCameraName(bool fixedCamera) { return fixedCamera ? "camera in base" : "camera in flange"; }
const char* HandEyeTargetName(bool fixedCamera) { return fixedCamera ? "target in flange" : "target in base"; }

HandEyeCalibration CalibrateHandEye(HandEyeEquation equation, ObservationForm form, const HandEyeSettings& settings,
                                    const std::vector<PoseValues>& robotPoses,
                                    const std::vector<double>& observationValues) {
  HandEyeCalibration result;
  ReportCollection reports;
  const std::size_t perObservation = static_cast<std::size_t>(ObservationValueCount(form));
  const std::size_t count = robotPoses.size();
  const std::size_t observations = observationValues.size() / perObservation;
  // The remainder has to be tested too, since the division drops it: 3 poses with 22 quaternion
  // values give 22 / 7 = 3 observations, which matches the pose count, but one value is left over.
  if (observationValues.size() % perObservation != 0 || observations != count) {
    reports.Add(FormatText("HandEye: Verschiedene Anzahl von Posen und Beobachtungen: %d, %d", static_cast<int>(count),
                           static_cast<int>(observations)));
  } else if (count < 3) {
    reports.Add(FormatText("HandEye: Zu wenige Posen: %d", static_cast<int>(count)));
  } else if (HandEyeSettingOutOfRange(settings).name != nullptr) {
    reports.Add("HandEye: Ungueltige Einstellung");
  }
  // The status is still the default kBadArgument here, and the residual lists are empty because
  // they are sized only after the solver has run.
  if (!reports.Empty()) {
    result.reports = reports.Take();
    return result;
  }

  std::vector<Pose> poses(count);
  std::vector<Frame> frames(count);
  const RotationForm rotationForm = FormOf(form);
  bool refused = false;
  // The loop ends at the first refused pose, so at most one refusal is reported.
  for (std::size_t i = 0; i < count && !refused; ++i) {
    reports.SetRow(static_cast<long>(i));
    // The report texts count poses from 1, while the report's row counts from 0: the third pose is
    // row 2 and number 3.
    const int number = static_cast<int>(i + 1);
    RigidTransform transform;
    const FormOutcome outcome = TransformFromForm(rotationForm, &observationValues[i * perObservation], transform);
    // An angle too large to convert would pass as a pose without rotation.
    if (!AllFinite(robotPoses[i]) || !PoseAnglesConvertible(robotPoses[i])) {
      reports.Add(FormatText("HandEye: Pose %d nicht endlich oder zu gross", number));
      refused = true;
    } else if (outcome.status == FormStatus::kNoAnswer) {
      reports.Add(FormatText("HandEye: Beobachtung %d ist keine Pose in ihrer Form", number));
      refused = true;
    } else if (!TranslationWithinCap(transform, settings.lengthScale)) {
      reports.Add(FormatText("HandEye: Beobachtung %d: Verschiebung mal Massstab ueber 1e12", number));
      refused = true;
    } else if (outcome.issue == FormIssue::kQuaternionNormalised) {
      reports.Add(FormatText("Quaternion der Beobachtung %d normiert", number));
      // Each normalised quaternion gets its own report, but the caveat is entered once. The
      // emptiness test is enough because the solver's caveats are appended only later.
      if (result.caveats.empty()) result.caveats.push_back(FormIssueName(outcome.issue));
    }
    // This also runs for a refused pose, which does no harm to the result: the function returns
    // before the solver reads either list.
    poses[i] = ToPose(robotPoses[i]);
    frames[i] = FrameOf(transform);
  }
  // Reports from here on concern the whole calibration and must not carry the last pose's row.
  reports.SetRow(-1);
  if (refused) {
    // An earlier pose may have left the quaternion caveat; a refused call returns no caveats but
    // keeps the reports made so far.
    result.caveats.clear();
    result.reports = reports.Take();
    return result;
  }

  HandEyeOptions options;
  options.mount = settings.fixedCamera ? HandEyeMount::kEyeToHand : HandEyeMount::kEyeInHand;
  options.lengthScale = settings.lengthScale;
  options.rotationWeight = settings.rotationWeight;
  options.hasAxisValue = settings.hasAxisValue;
  options.axisValue = settings.axisValue;
  options.outlierLength = settings.outlierLength;
  options.outlierDegrees = settings.outlierDegrees;
  const HandEyeResult r =
      equation == HandEyeEquation::kRobotWorld ? RobotWorldHandEye(poses, frames, options) : HandEye(poses, frames, options);

  result.camera = FromPose(r.camera);
  result.target = FromPose(r.target);
  // Camera deviations take places 0 to 5 and target deviations 6 to 11, so k = 2 fills sigma[2]
  // and sigma[8].
  for (int k = 0; k < 6; ++k) {
    result.sigma[static_cast<std::size_t>(k)] = r.cameraSigma[static_cast<std::size_t>(k)];
    result.sigma[static_cast<std::size_t>(k + 6)] = r.targetSigma[static_cast<std::size_t>(k)];
  }
  // Both lists get one entry per given pose before copying. If the solver returns fewer residuals,
  // the remaining poses keep not-a-number and count as not rejected.
  result.residuals.assign(count, {kNaN, kNaN});
  result.rejected.assign(count, false);
  for (std::size_t i = 0; i < r.residuals.size() && i < count; ++i) {
    result.residuals[i] = {r.residuals[i].length, r.residuals[i].degrees};
    result.rejected[i] = r.residuals[i].rejected;
  }
  result.rmsLength = r.rmsLength;
  result.rmsDegrees = r.rmsDegrees;
  result.maxLength = r.maxLength;
  result.maxDegrees = r.maxDegrees;
  result.rotationWeight = r.rotationWeight;
  result.condition = r.condition;
  result.axisSpreadDegrees = r.axisSpreadDegrees;
  result.cost = r.cost;
  result.iterations = r.iterations;
  for (HandEyeCaveat c : r.caveats) result.caveats.push_back(CaveatName(c));
  for (const HandEyeUndetermined& u : r.undetermined) {
    result.undetermined.push_back(HandEyeFreeDirection{u.name, Axis(u.cameraAxis), Axis(u.targetAxis), u.fixedByValue});
  }

  if (r.status == HandEyeStatus::kNoAnswer) {
    // The solver can refuse the input itself. That becomes a bad argument without a report added
    // here, and the copied values stay as the solver gave them.
    if (Has(r, HandEyeCaveat::kInvalidInput) || Has(r, HandEyeCaveat::kTooFewPoses)) {
      result.status = Status::kBadArgument;
    } else {
      if (Has(r, HandEyeCaveat::kPureTranslations)) reports.Add(kHandEyePureTranslations);
      // The same solver caveat is reported as an overflow here, where there is no answer, and as
      // missing convergence below, where there is one.
      if (Has(r, HandEyeCaveat::kNotConverged)) reports.Add(kHandEyeOverflow);
      result.status = Status::kNoAnswer;
      // This has to follow the copying above, which would otherwise put the solver's numbers back.
      ClearToNotANumber(result);
    }
  } else {
    if (Has(r, HandEyeCaveat::kParallelAxes)) reports.Add(kHandEyeParallelAxes);
    if (Has(r, HandEyeCaveat::kWeakMotion)) reports.Add(kHandEyeWeakMotion);
    if (Has(r, HandEyeCaveat::kOutliersRejected)) {
      int rejected = 0;
      // The count comes from the copied flags, so it agrees with what the caller finds in
      // result.rejected.
      for (bool b : result.rejected) rejected += b ? 1 : 0;
      reports.Add(FormatText("Posen als Ausreißer verworfen: %d", rejected));
    }
    if (Has(r, HandEyeCaveat::kNotConverged)) reports.Add(kHandEyeNotConverged);
    if (Has(r, HandEyeCaveat::kImplausibleResiduals)) reports.Add(kHandEyeImplausibleResiduals);
    // This adds a report but no caveat, so an unused axis value alone leaves the status at
    // kAnswered.
    if (settings.hasAxisValue && r.undetermined.empty()) reports.Add(kHandEyeAxisValueUnused);
    // Caveats decide the status, not reports. A normalised quaternion noted before the solver ran
    // is enough for kCaveat.
    result.status = result.caveats.empty() ? Status::kAnswered : Status::kCaveat;
  }
  result.reports = reports.Take();
  return result;
}

}  // namespace operations
}  // namespace vantrel
