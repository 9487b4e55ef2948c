/*
 * Builds flange poses from a known tool and a known point, adds small teaching errors and fits the
 * tool back, so the printed result can be compared with (5, -3, 180). A second set of poses turns
 * about one axis only and shows a fit without a full answer. The last part fits a base to measured
 * points and prints its figures directly.
 */
#include <cstdio>
#include <vector>

#include "frames/frame.h"
#include "frames/pose.h"
#include "points/point.h"
#include "solvers/base_from_points.h"
#include "solvers/tool_point_fit.h"

// Flange poses in which a tool of (5, -3, 180) in flange coordinates touches
// the point (1200, 300, 250); `taught` adds what the teacher got wrong.
std::vector<vantrel::Pose> Touching(const std::vector<vantrel::Pose>& orientations,
                                    const std::vector<vantrel::Pose>& taught) {
  std::vector<vantrel::Pose> poses;
  for (size_t i = 0; i < orientations.size(); ++i) {
    // The orientations must have zero X, Y and Z, because the tip below is taken as the turned
    // tool offset alone. `taught` needs at least as many entries as there are orientations; extra
    // ones are ignored.
    vantrel::Pose p = orientations[i];
    const vantrel::Point tip = vantrel::TransformPoint(vantrel::Frame(p), vantrel::Point(5, -3, 180));
    // Places the flange so that the tip lands on the point. For angles (0, 0, 180) the tip offset
    // is (5, 3, -180), which gives 1195, 297, 430 before the teaching error.
    p.X = 1200 - tip[1] + taught[i].X;
    p.Y = 300 - tip[2] + taught[i].Y;
    p.Z = 250 - tip[3] + taught[i].Z;
    // Added after the position is worked out, so this error moves the tip off the point instead of
    // being compensated.
    p.A += taught[i].A;
    poses.push_back(p);
  }
  return poses;
}

void Show(const char* title, const vantrel::ToolPointFit& fit) {
  std::printf("%s: %s", title, vantrel::FitStatusName(fit.status));
  for (vantrel::FitCaveat caveat : fit.caveats) std::printf(", %s", vantrel::FitCaveatName(caveat));
  std::printf("\n");
  // Without an answer only the free directions are printed, and the tool and its figures are left
  // out.
  if (fit.status == vantrel::FitStatus::kNoAnswer) {
    for (const auto& axis : fit.undeterminedInFlange)
      std::printf("  free along (%.3f, %.3f, %.3f) in the flange\n", axis[0], axis[1], axis[2]);
    return;
  }
  std::printf("  tool  %9.3f %9.3f %9.3f\n", fit.tool[0], fit.tool[1], fit.tool[2]);
  std::printf("  1σ    %9.3f %9.3f %9.3f\n", fit.toolSigma[0], fit.toolSigma[1], fit.toolSigma[2]);
  std::printf("  rms %.3f, max %.3f, spread %.1f°, condition %.1f\n", fit.figures.rms, fit.figures.max,
              fit.figures.weakestSpreadDegrees, fit.figures.condition);
  for (size_t i = 0; i < fit.figures.residuals.size(); ++i)
    std::printf("  pose %zu: residual %.3f, left out %.3f\n", i + 1, fit.figures.residuals[i].length,
                fit.figures.residuals[i].leaveOneOut);
}

int main() {
  const std::vector<vantrel::Pose> spread = {{0, 0, 0, 0, 0, 180},   {0, 0, 0, 60, 20, 170},
                                             {0, 0, 0, 120, -25, 185}, {0, 0, 0, -60, 10, 205},
                                             {0, 0, 0, -120, -15, 160}, {0, 0, 0, 30, 30, 180}};
  const std::vector<vantrel::Pose> errors = {{0.002, 0.025, -0.019, 0.010, 0, 0},  {-0.005, -0.005, 0.038, 0.002, 0, 0},
                                             {-0.001, 0.015, 0.023, 0, 0, 0},      {0.012, -0.019, -0.007, -0.004, 0, 0},
                                             {-0.027, -0.030, -0.033, -0.002, 0, 0}, {-0.003, -0.006, 0.001, -0.013, 0, 0}};
  Show("six poses", vantrel::ToolPointFromPoses(Touching(spread, errors)));

  // Turned about the flange's own z axis only: the tool's z stays free.
  const std::vector<vantrel::Pose> aboutZ = {{0, 0, 0, 0, 0, 180}, {0, 0, 0, 45, 0, 180},
                                             {0, 0, 0, 90, 0, 180}, {0, 0, 0, 135, 0, 180}};
  // The flange's z points straight down in all four poses, so tool length and point height trade
  // off: a tool 10 longer with the point 10 lower fits equally well.
  Show("about one axis", vantrel::ToolPointFromPoses(Touching(aboutZ, errors)));

  // A base from its origin, two points on +X and three in the XY plane; the
  // X points climb 1 in 50, out of the plane of the others.
  const vantrel::BaseFromPointsResult base = vantrel::BaseFromPoints(
      vantrel::Point(500, 200, 0), {vantrel::Point(800, 200.02, 6.01), vantrel::Point(1100, 199.99, 11.98)},
      {vantrel::Point(600, 500, 0.02), vantrel::Point(900, 450, -0.01), vantrel::Point(450, 700, 0.01)});
  std::printf("base: %s", vantrel::FitStatusName(base.status));
  for (vantrel::FitCaveat caveat : base.caveats) std::printf(", %s", vantrel::FitCaveatName(caveat));
  std::printf("\n  %s\n", base.pose.ToString().c_str());
  // The climb of 1 in 50 leans the X points about 1.15 degrees out of the plane, far more than the
  // few hundredths of scatter in the points.
  std::printf("  rms %.3f, max %.3f, squareness %.3f°, turn 1σ %.4f %.4f %.4f°\n", base.figures.rms,
              base.figures.max, base.squarenessDegrees, base.turnSigma[0], base.turnSigma[1], base.turnSigma[2]);
}
