/*
 * Calibrates a camera against a robot from two CSV files, one of robot poses and one of camera
 * views, paired by row order. RunHandEye checks the options, turns them into settings, reads and
 * counts both files, and hands the library a vector of poses and one flat vector of view numbers.
 * Bad input and a missing answer leave as exceptions before the result is printed. Otherwise the
 * residual drawing, if asked for, is written first, followed by either JSON or text tables.
 */
#include "cli/hand_eye_command.h"

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_errors.h"
#include "cli/csv_file.h"
#include "cli/hand_eye_drawing.h"
#include "cli/input_reader.h"
#include "cli/library_messages.h"
#include "cli/number_list.h"
#include "cli/svg_drawing.h"
#include "operations/hand_eye.h"

namespace vantrel {
namespace cli {

namespace {

// Empty text stands for an option that was not given and yields the default without reaching
// ParseNumber.
double OptionalNumber(const std::string& text, const std::string& what, double otherwise) {
  return text.empty() ? otherwise : ParseNumber(text, what);
}

// Refuses the first setting out of the library's range, named by its option.
void CheckSettings(const operations::HandEyeSettings& settings, const HandEyeOptions& arguments) {
  const operations::HandEyeSettingFault fault = operations::HandEyeSettingOutOfRange(settings);
  if (fault.name == nullptr) return;
  const std::string name = fault.name;
  // Matches the library's setting name to its option and the text given for it. The last branch
  // takes every name not matched above, so a new setting needs its own branch or it is reported as
  // --outlier-degrees.
  const std::pair<const char*, const std::string*> option =
      name == "lengthScale"      ? std::make_pair("--scale", &arguments.scale)
      : name == "axisValue"      ? std::make_pair("--axis-value", &arguments.axisValue)
      : name == "rotationWeight" ? std::make_pair("--rotation-weight", &arguments.rotationWeight)
      : name == "outlierLength"  ? std::make_pair("--outlier-length", &arguments.outlierLength)
                                 : std::make_pair("--outlier-degrees", &arguments.outlierDegrees);
  throw InputError(std::string(option.first) + ": expected " + fault.range + ", got " + *option.second);
}

operations::HandEyeSettings SettingsOf(const HandEyeOptions& arguments) {
  operations::HandEyeSettings settings;
  if (arguments.mount != "hand" && arguments.mount != "fixed") {
    throw InputError("--mount: '" + arguments.mount + "' is not a mount; use hand (camera on the flange) or fixed");
  }
  settings.fixedCamera = arguments.mount == "fixed";
  settings.lengthScale = OptionalNumber(arguments.scale, "--scale", 1.0);
  // Keeps a given 0 apart from no value: both leave axisValue at 0.0, but only the first sets this
  // flag.
  settings.hasAxisValue = !arguments.axisValue.empty();
  settings.axisValue = OptionalNumber(arguments.axisValue, "--axis-value", 0.0);
  settings.rotationWeight = OptionalNumber(arguments.rotationWeight, "--rotation-weight", 0.0);
  settings.outlierLength = OptionalNumber(arguments.outlierLength, "--outlier-length", 0.0);
  settings.outlierDegrees = OptionalNumber(arguments.outlierDegrees, "--outlier-degrees", 0.0);
  CheckSettings(settings, arguments);
  return settings;
}

// The file and line a refused row belongs to, for the message.
std::string Where(const std::string& path, const std::vector<CsvRow>& rows, long row) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return InputName(path);
  return InputName(path) + " line " + std::to_string(rows[static_cast<std::size_t>(row)].lineNumber);
}

Json SixJson(const operations::PoseValues& v) {
  return Json{{"X", v[0]}, {"Y", v[1]}, {"Z", v[2]}, {"A", v[3]}, {"B", v[4]}, {"C", v[5]}};
}

// sigma holds the camera's six values at 0 to 5 and the target's at 6 to 11, so first is 0 or 6;
// anything above 6 would read past the array.
operations::PoseValues Half(const std::array<double, 12>& sigma, int first) {
  operations::PoseValues v{};
  for (int k = 0; k < 6; ++k) v[static_cast<std::size_t>(k)] = sigma[static_cast<std::size_t>(first + k)];
  return v;
}

Json AxisJson(const operations::PointValues& a) { return Json::array({a[0], a[1], a[2]}); }

void AddValuesRow(TextTable& table, const std::string& label, const operations::PoseValues& v, int precision) {
  std::vector<std::string> row{label};
  for (double x : v) row.push_back(Fixed(x, precision));
  table.AddRow(row);
}

}  // namespace

int RunHandEye(const HandEyeOptions& arguments, const CommonOptions& options) {
  if (!arguments.robotGiven || arguments.robot.empty()) throw InputError("--robot: give the file of robot poses");
  if (!arguments.cameraGiven || arguments.camera.empty()) throw InputError("--camera: give the file of camera views");
  // Standard input can be read through only once, so it cannot supply both files.
  if (arguments.robot == "-" && arguments.camera == "-") {
    throw InputError("--robot and --camera: only one of them can be standard input");
  }
  operations::ObservationForm form;
  if (!operations::ParseObservationForm(arguments.form, &form)) {
    throw InputError("--form: '" + arguments.form + "' is not a form; use rotation-vector, quaternion or matrix");
  }
  const operations::HandEyeSettings settings = SettingsOf(arguments);
  // Done before the files are read and the calibration is run, so a path refused here costs no
  // such work.
  if (arguments.svgGiven) CheckDrawingPath(arguments.svg, {arguments.robot, arguments.camera});

  const std::vector<CsvRow> robotRows = ReadCsvNumbers(arguments.robot, 6, options.inputLimit);
  const std::size_t per = static_cast<std::size_t>(operations::ObservationValueCount(form));
  const std::vector<CsvRow> cameraRows = ReadCsvNumbers(arguments.camera, per, options.inputLimit);
  // Row i of one file is matched with row i of the other, and nothing else ties them together.
  // Headers and blank lines are not counted, so line numbers may differ while the rows agree.
  if (robotRows.size() != cameraRows.size()) {
    throw InputError(InputName(arguments.robot) + " holds " + std::to_string(robotRows.size()) + " poses, " +
                     InputName(arguments.camera) + " " + std::to_string(cameraRows.size()) +
                     " views: one view per pose is needed");
  }
  if (robotRows.size() < 3) {
    throw InputError(InputName(arguments.robot) + ": at least 3 poses are needed, got " +
                     std::to_string(robotRows.size()));
  }
  // The message spells the limit out as text, so it has to change together with kMostHandEyePoses.
  if (robotRows.size() > operations::kMostHandEyePoses) {
    throw InputError(InputName(arguments.robot) + ": at most 1,000,000 poses can be calibrated, got " +
                     std::to_string(robotRows.size()));
  }
  std::vector<operations::PoseValues> poses;
  for (const CsvRow& row : robotRows) {
    // ReadCsvNumbers has already refused lines without exactly six numbers, so these indexes
    // exist.
    poses.push_back({row.values[0], row.values[1], row.values[2], row.values[3], row.values[4], row.values[5]});
  }
  std::vector<double> views;
  // Views are laid end to end: view i, counted from 0, starts at i * per, so with per = 4 the
  // third view takes elements 8 to 11.
  for (const CsvRow& row : cameraRows) views.insert(views.end(), row.values.begin(), row.values.end());

  const operations::HandEyeCalibration r = operations::CalibrateHandEye(
      arguments.world ? operations::HandEyeEquation::kRobotWorld : operations::HandEyeEquation::kHandEye, form,
      settings, poses, views);
  if (r.status == operations::Status::kBadArgument) {
    // A bad argument must come with at least one report, since front() on an empty vector is
    // undefined. Code 443 has its row looked up in the robot file, any other code in the camera
    // file.
    const operations::Report& report = r.reports.front();
    const bool robotFault = report.code == 443;
    throw InputError(Where(robotFault ? arguments.robot : arguments.camera, robotFault ? robotRows : cameraRows,
                           report.row) +
                     ": " + ReportText(report));
  }
  ShowLibraryReports(r.reports);
  if (r.status == operations::Status::kNoAnswer) {
    // The last report gives the reason here, whereas a bad argument above uses the first; the
    // fixed text covers an empty list.
    throw GeometricRefusal(r.reports.empty() ? "no answer" : ReportText(r.reports.back()));
  }
  // Reports with codes from kFirstCaveatCode up are raised as warnings. Of r.caveats only the
  // first goes into the strict note; the JSON output carries them all.
  for (const operations::Report& report : r.reports) {
    if (report.code >= operations::kFirstCaveatCode) WarnAboutResult(ReportText(report));
  }
  if (!r.caveats.empty()) NoteStrictViolation("hand-eye: " + r.caveats.front());

  const std::string cameraName = operations::HandEyeCameraName(settings.fixedCamera);
  const std::string targetName = operations::HandEyeTargetName(settings.fixedCamera);
  if (arguments.svgGiven) {
    WriteSvgFile(arguments.svg,
                 HandEyeResidualDrawing(std::string("hand-eye residuals: ") + cameraName + ", " + targetName,
                                        r.residuals, r.rejected, r.rmsLength, r.rmsDegrees, options.precision));
  }

  if (options.json) {
    Json residuals = Json::array();
    for (std::size_t i = 0; i < r.residuals.size(); ++i) {
      residuals.push_back(Json{{"pose", i + 1},
                               {"line", cameraRows[i].lineNumber},
                               {"length", r.residuals[i][0]},
                               {"degrees", r.residuals[i][1]},
                               {"rejected", static_cast<bool>(r.rejected[i])}});
    }
    Json undetermined = Json::array();
    for (const operations::HandEyeFreeDirection& u : r.undetermined) {
      undetermined.push_back(Json{{"name", u.name},
                                  {"cameraAxis", AxisJson(u.cameraAxis)},
                                  {"targetAxis", AxisJson(u.targetAxis)},
                                  {"fixedByValue", u.fixedByValue}});
    }
    // options.precision is not applied to the numbers here; it is passed to the drawing and the
    // text tables.
    Json document{{"command", "hand-eye"},
                  {"equation", arguments.world ? "AX = ZB" : "AX = XB"},
                  {"mount", arguments.mount},
                  {"form", operations::ObservationFormName(form)},
                  {"status", operations::StatusText(static_cast<int>(r.status))},
                  {"camera", Json{{"direction", cameraName}, {"pose", SixJson(r.camera)}, {"sigma", SixJson(Half(r.sigma, 0))}}},
                  {"target", Json{{"direction", targetName}, {"pose", SixJson(r.target)}, {"sigma", SixJson(Half(r.sigma, 6))}}},
                  {"residuals", residuals},
                  {"rmsLength", r.rmsLength},
                  {"rmsDegrees", r.rmsDegrees},
                  {"maxLength", r.maxLength},
                  {"maxDegrees", r.maxDegrees},
                  {"condition", r.condition},
                  {"axisSpreadDegrees", r.axisSpreadDegrees},
                  {"rotationWeight", r.rotationWeight},
                  {"cost", r.cost},
                  {"iterations", r.iterations},
                  {"caveats", r.caveats},
                  {"undetermined", undetermined}};
    std::cout << JsonText(document);
    return kExitAnswer;
  }

  TextTable result;
  result.AddRow({"", "X", "Y", "Z", "A", "B", "C"});
  result.AddPoseRow(cameraName, operations::ToPose(r.camera), options.precision);
  AddValuesRow(result, "  1 sigma", Half(r.sigma, 0), options.precision);
  result.AddPoseRow(targetName, operations::ToPose(r.target), options.precision);
  AddValuesRow(result, "  1 sigma", Half(r.sigma, 6), options.precision);
  TextTable perPose;
  perPose.AddRow({"pose", "length", "degrees", ""});
  for (std::size_t i = 0; i < r.residuals.size(); ++i) {
    // Rejected poses stay in the table and are only marked, so the pose numbers keep matching the
    // input rows.
    perPose.AddRow({std::to_string(i + 1), Fixed(r.residuals[i][0], options.precision),
                    Fixed(r.residuals[i][1], options.precision), r.rejected[i] ? "rejected" : ""});
  }
  perPose.AddRow({"rms", Fixed(r.rmsLength, options.precision), Fixed(r.rmsDegrees, options.precision), ""});
  perPose.AddRow({"max", Fixed(r.maxLength, options.precision), Fixed(r.maxDegrees, options.precision), ""});
  // Condition and axis spread are shown with two decimals whatever the precision option says.
  std::cout << result.Render() << "\n" << perPose.Render() << "\ncondition " << Fixed(r.condition, 2)
            << ", rotation axes spread " << Fixed(r.axisSpreadDegrees, 2) << " degrees, rotation weight "
            << Fixed(r.rotationWeight, options.precision) << " per radian\n";
  for (const operations::HandEyeFreeDirection& u : r.undetermined) {
    // The axis is labelled as lying in the base for a fixed camera and in the flange for one on
    // the hand. The target axis appears only in the JSON output.
    std::cout << u.name << (u.fixedByValue ? " (fixed by --axis-value)" : "") << ": camera axis ("
              << Fixed(u.cameraAxis[0], 6) << ", " << Fixed(u.cameraAxis[1], 6) << ", " << Fixed(u.cameraAxis[2], 6)
              << ") in " << (settings.fixedCamera ? "the base" : "the flange") << "\n";
  }
  return kExitAnswer;
}

}  // namespace cli
}  // namespace vantrel
