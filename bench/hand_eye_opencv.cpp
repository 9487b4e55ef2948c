// The hand-eye calibration side by side with OpenCV's calibrateHandEye (Tsai,
// Park, Horaud, Andreff, Daniilidis) and calibrateRobotWorldHandEye (Shah,
// Li) on the same synthetic eye-in-hand data: the error of the camera in the
// flange on perfect data, with noise, with rotations about one axis, and the
// time per call for 50 poses. Prints the figures; exits with 1 when the
// library is not exact on perfect data, its error with noise exceeds the best
// OpenCV method's, or it is slower than the slowest OpenCV method.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <opencv2/calib3d.hpp>

#include "solvers/hand_eye.h"
#include "tests/solvers/hand_eye_cell.h"

namespace {

using vantrel::Frame;
using vantrel::HandEyeOptions;
using vantrel::HandEyeResult;
using vantrel::testing::AngleBetweenDegrees;
using vantrel::testing::CellRecipe;
using vantrel::testing::DistanceBetween;
using vantrel::testing::HandEyeCell;
using vantrel::testing::MakeCell;

// Runs every calibration method through one interface, from a cell to a camera frame, so that
// accuracy and time are measured alike for both libraries. The list from Methods holds the two
// vantrel rows first and the OpenCV rows after them; the checks in main and BestOpenCv rely on
// that order, and errors and times are parallel to it. Cells go through ToOpenCv before the
// methods run, so conversion is not part of a timed call. Measure turns the answers into errors,
// and main clears one flag whenever a bound or comparison fails; the flag becomes the exit code.
struct CvInput {
  std::vector<cv::Mat> rFlange, tFlange, rTarget, tTarget;  // flange in base, target in camera
  std::vector<cv::Mat> rBaseInFlange, tBaseInFlange;
};

void Split(const Frame& f, cv::Mat& r, cv::Mat& t) {
  // New matrices are made on each call because copies of a cv::Mat share their data: ToOpenCv
  // pushes r and t into lists and then splits again into the same variables, which would otherwise
  // overwrite the stored poses.
  r = cv::Mat(3, 3, CV_64F);
  t = cv::Mat(3, 1, CV_64F);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r.at<double>(i, j) = f[i + 1][j + 1];
    // Frame counts rows and columns from 1 and keeps the shift in column 4; cv::Mat counts from 0.
    t.at<double>(i, 0) = f[i + 1][4];
  }
}

// The reverse of Split. The elements are read as doubles, so both matrices must be CV_64F; only
// the rotation and shift elements of the Frame are written.
Frame Join(const cv::Mat& r, const cv::Mat& t) {
  Frame f;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) f[i + 1][j + 1] = r.at<double>(i, j);
    f[i + 1][4] = t.at<double>(i, 0);
  }
  return f;
}

// Entry i of every list comes from the same robot pose and observation, so the cell needs at least
// as many observations as robot poses.
CvInput ToOpenCv(const HandEyeCell& cell) {
  CvInput in;
  for (size_t i = 0; i < cell.robotPoses.size(); ++i) {
    cv::Mat r, t;
    const Frame flange(cell.robotPoses[i]);
    Split(flange, r, t);
    in.rFlange.push_back(r);
    in.tFlange.push_back(t);
    // calibrateRobotWorldHandEye expects the base in the flange, calibrateHandEye the flange in
    // the base, so both directions are kept.
    Split(flange.Inverse(), r, t);
    in.rBaseInFlange.push_back(r);
    in.tBaseInFlange.push_back(t);
    Split(cell.observations[i], r, t);
    in.rTarget.push_back(r);
    in.tTarget.push_back(t);
  }
  return in;
}

// A caller must not use the frame after a false return: the vantrel rows write it even then, the
// OpenCV rows leave it untouched.
struct Method {
  std::string name;
  // Camera in flange from the cell; false when the method failed.
  std::function<bool(const HandEyeCell&, const CvInput&, Frame&)> solve;
};

// Gives nine rows: 0 and 1 from the library, 2 to 6 from calibrateHandEye, 7 and 8 from
// calibrateRobotWorldHandEye. New OpenCV methods must come after the first two rows. The options
// are captured by value, so the callables do not depend on the argument's lifetime.
std::vector<Method> Methods(const HandEyeOptions& options) {
  std::vector<Method> methods;
  methods.push_back({"vantrel HandEye (AX=XB)", [options](const HandEyeCell& c, const CvInput&, Frame& camera) {
                       const HandEyeResult r = vantrel::HandEye(c.robotPoses, c.observations, options);
                       camera = r.cameraFrame;
                       return r.status != vantrel::HandEyeStatus::kNoAnswer;
                     }});
  methods.push_back({"vantrel RobotWorldHandEye (AX=ZB)", [options](const HandEyeCell& c, const CvInput&, Frame& camera) {
                       const HandEyeResult r = vantrel::RobotWorldHandEye(c.robotPoses, c.observations, options);
                       camera = r.cameraFrame;
                       return r.status != vantrel::HandEyeStatus::kNoAnswer;
                     }});
  const std::pair<const char*, cv::HandEyeCalibrationMethod> handEye[] = {
      {"OpenCV Tsai", cv::CALIB_HAND_EYE_TSAI},
      {"OpenCV Park", cv::CALIB_HAND_EYE_PARK},
      {"OpenCV Horaud", cv::CALIB_HAND_EYE_HORAUD},
      {"OpenCV Andreff", cv::CALIB_HAND_EYE_ANDREFF},
      {"OpenCV Daniilidis", cv::CALIB_HAND_EYE_DANIILIDIS}};
  for (const auto& m : handEye) {
    // Copied out of the pair because the lambda outlives the local array that m refers to.
    const cv::HandEyeCalibrationMethod method = m.second;
    methods.push_back({m.first, [method](const HandEyeCell&, const CvInput& in, Frame& camera) {
                         cv::Mat r, t;
                         // An exception from OpenCV counts as one failure of this method instead
                         // of ending the whole comparison.
                         try {
                           cv::calibrateHandEye(in.rFlange, in.tFlange, in.rTarget, in.tTarget, r, t, method);
                         } catch (const cv::Exception&) {
                           return false;
                         }
                         camera = Join(r, t);
                         return true;
                       }});
  }
  const std::pair<const char*, cv::RobotWorldHandEyeCalibrationMethod> robotWorld[] = {
      {"OpenCV Shah (AX=ZB)", cv::CALIB_ROBOT_WORLD_HAND_EYE_SHAH}, {"OpenCV Li (AX=ZB)", cv::CALIB_ROBOT_WORLD_HAND_EYE_LI}};
  for (const auto& m : robotWorld) {
    const cv::RobotWorldHandEyeCalibrationMethod method = m.second;
    methods.push_back({m.first, [method](const HandEyeCell&, const CvInput& in, Frame& camera) {
                         cv::Mat rw, tw, rc, tc;
                         try {
                           // rw and tw receive the second unknown of AX=ZB, which is not compared
                           // here.
                           cv::calibrateRobotWorldHandEye(in.rTarget, in.tTarget, in.rBaseInFlange, in.tBaseInFlange,
                                                          rw, tw, rc, tc, method);
                         } catch (const cv::Exception&) {
                           return false;
                         }
                         camera = Join(rc, tc).Inverse();  // flange in camera, inverted
                         return true;
                       }});
  }
  return methods;
}

// While Measure runs, degrees and length hold sums of squares; the root mean square replaces them
// at its end.
struct Errors {
  double degrees = 0.0;
  double length = 0.0;
  int failures = 0;
};

// The root mean square error of the camera in flange over the cells.
std::vector<Errors> Measure(const std::vector<Method>& methods, const std::vector<HandEyeCell>& cells) {
  std::vector<Errors> errors(methods.size());
  for (const HandEyeCell& cell : cells) {
    const CvInput in = ToOpenCv(cell);
    for (size_t m = 0; m < methods.size(); ++m) {
      Frame camera;
      if (!methods[m].solve(cell, in, camera)) {
        ++errors[m].failures;
        // A failure adds nothing to the sums and is taken out of the divisor below: with 2
        // failures in 20 cells the mean is over 18.
        continue;
      }
      const double d = AngleBetweenDegrees(camera, cell.camera);
      const double l = DistanceBetween(camera, cell.camera);
      // A NaN is turned into infinity, because every ordering comparison with NaN is false and a
      // broken answer could then pass a check of the form error > bound.
      errors[m].degrees += std::isfinite(d) ? d * d : INFINITY;
      errors[m].length += std::isfinite(l) ? l * l : INFINITY;
    }
  }
  for (Errors& e : errors) {
    const double n = static_cast<double>(cells.size() - static_cast<size_t>(e.failures));
    // With no answer at all there is no error to state; 0 would read as a perfect result.
    e.degrees = n > 0 ? std::sqrt(e.degrees / n) : NAN;
    e.length = n > 0 ? std::sqrt(e.length / n) : NAN;
  }
  return errors;
}

// The generator is seeded anew on each call, so the cells depend on the seed, count and recipe,
// not on earlier calls.
std::vector<HandEyeCell> Cells(unsigned seed, int count, const CellRecipe& recipe) {
  std::mt19937_64 random(seed);
  std::vector<HandEyeCell> cells;
  for (int i = 0; i < count; ++i) cells.push_back(MakeCell(random, recipe));
  return cells;
}

void PrintTable(const char* title, const std::vector<Method>& methods, const std::vector<Errors>& errors) {
  std::printf("\n%s\n  %-36s %14s %14s\n", title, "method", "degrees (RMS)", "length (RMS)");
  for (size_t m = 0; m < methods.size(); ++m) {
    std::printf("  %-36s %14.3g %14.3g", methods[m].name.c_str(), errors[m].degrees, errors[m].length);
    if (errors[m].failures) std::printf("  (%d failed)", errors[m].failures);
    std::printf("\n");
  }
}

// Best over the given OpenCV rows (index 2 on) of one figure.
double BestOpenCv(const std::vector<Errors>& errors, double Errors::*figure) {
  // Stays infinite when no OpenCV row has a finite figure, so that no finite error can exceed it.
  double best = INFINITY;
  for (size_t m = 2; m < errors.size(); ++m)
    if (std::isfinite(errors[m].*figure)) best = std::min(best, errors[m].*figure);
  return best;
}

}  // namespace

int main() {
  bool ok = true;
  const HandEyeOptions options;
  const std::vector<Method> methods = Methods(options);

  CellRecipe perfect;
  const std::vector<Errors> exact = Measure(methods, Cells(1, 20, perfect));
  PrintTable("Perfect data, 20 cells of 20 poses, orientations over all angles", methods, exact);
  // Written as a negated "less than" so that NaN fails too. The bound on the length is 1e-9 * 1500
  // = 1.5e-6.
  for (int m = 0; m < 2; ++m)
    if (!(exact[m].degrees < 1e-9 && exact[m].length < 1e-9 * 1500.0)) ok = false;

  CellRecipe oneAxis;
  oneAxis.aboutOneAxis = true;
  const std::vector<HandEyeCell> scara = Cells(2, 20, oneAxis);
  for (const HandEyeCell& cell : scara) {
    // Turning about one axis only leaves the camera's shift along that axis undetermined, so the
    // true z is supplied. It differs from cell to cell, hence new options and a new method list
    // for each.
    HandEyeOptions given;
    given.hasAxisValue = true;
    given.axisValue = cell.camera[3][4];
    const std::vector<Method> withValue = Methods(given);
    // Over a single cell the root mean square is simply the size of that cell's error.
    const std::vector<Errors> e = Measure(withValue, std::vector<HandEyeCell>{cell});
    if (!(e[0].degrees < 1e-9 && e[0].length < 1e-9 * 1500.0 && e[1].degrees < 1e-9 && e[1].length < 1e-9 * 1500.0))
      ok = false;
    // The loop variable is a reference, so comparing addresses picks out the first cell; all cells
    // are checked but only this one is printed.
    if (&cell == &scara[0])
      PrintTable("Perfect data, rotations about one axis only, one cell (the vantrel rows with the camera's z given)",
                 withValue, e);
  }
  {
    // The same cell without its z value, printed for the reader only: nothing here changes ok. An
    // empty list of undetermined directions prints as zeros.
    const HandEyeResult r = vantrel::HandEye(scara[0].robotPoses, scara[0].observations);
    std::printf("  vantrel without the value: caveats named: %zu, undetermined: \"%s\" along (%.3g, %.3g, %.3g)\n",
                r.caveats.size(), r.undetermined.empty() ? "" : r.undetermined[0].name.c_str(),
                r.undetermined.empty() ? 0.0 : r.undetermined[0].cameraAxis[0],
                r.undetermined.empty() ? 0.0 : r.undetermined[0].cameraAxis[1],
                r.undetermined.empty() ? 0.0 : r.undetermined[0].cameraAxis[2]);
  }

  // Seed 3 is used for both ranges, so each starts from the same random sequence.
  for (double range : {40.0, 5.0}) {
    CellRecipe noisy;
    noisy.maxDegrees = range;
    noisy.noiseDegrees = 0.05;
    noisy.noiseLength = 0.5;
    const std::vector<Errors> e = Measure(methods, Cells(3, 50, noisy));
    char title[160];
    std::snprintf(title, sizeof title,
                  "Noise 0.05 deg and 0.5 per component on the views, orientations within +-%g deg, 50 cells of 20 "
                  "poses",
                  range);
    PrintTable(title, methods, e);
    // Degrees and length are each held against the best OpenCV figure, even when the two come from
    // different methods.
    for (int m = 0; m < 2; ++m)
      if (e[m].degrees > BestOpenCv(e, &Errors::degrees) || e[m].length > BestOpenCv(e, &Errors::length)) ok = false;
  }

  CellRecipe fifty;
  fifty.poses = 50;
  const std::vector<HandEyeCell> timed = Cells(4, 1, fifty);
  const CvInput in = ToOpenCv(timed[0]);
  std::printf("\nTime per call, 50 poses (best of 5 runs of 200 calls)\n");
  std::vector<double> times;
  for (const Method& m : methods) {
    // Each run gives a mean over 200 calls and the smallest is kept, which damps interruptions:
    // 10,000 us for a run is 50 us per call.
    double best = INFINITY;
    for (int run = 0; run < 5; ++run) {
      const auto begin = std::chrono::steady_clock::now();
      for (int call = 0; call < 200; ++call) {
        Frame camera;
        m.solve(timed[0], in, camera);
      }
      const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begin;
      best = std::min(best, spent.count() / 200.0);
    }
    times.push_back(best);
    std::printf("  %-36s %10.1f us\n", m.name.c_str(), best);
  }
  // Skips the two vantrel rows; both of them must be no slower than the slowest of the rest.
  const double slowest = *std::max_element(times.begin() + 2, times.end());
  if (times[0] > slowest || times[1] > slowest) ok = false;
  std::printf("\n%s\n", ok ? "all claims hold" : "A CLAIM FAILED");
  return ok ? 0 : 1;
}
