#include "solvers/best_fit.h"

#include <climits>
#include <ostream>

#include "frames/frame.h"
#include "platform/report_error.h"
#include "platform/console.h"
#include "platform/text_format.h"
#include "platform/text_line.h"
#include "points/point_transform.h"
#include "solvers/gauss_newton.h"

namespace vantrel {
namespace {

Vector ParametersOf(const Pose& pose) {
  Vector params(6);
  params[1] = pose.X;
  params[2] = pose.Y;
  params[3] = pose.Z;
  params[4] = pose.A;
  params[5] = pose.B;
  params[6] = pose.C;
  return params;
}

Pose PoseOf(const Vector& params) { return Pose(params[1], params[2], params[3], params[4], params[5], params[6]); }

}  // namespace

Vector BestFitObjective(const Vector& params, void* userData, int count) {
  // A count whose 3·count coordinates fit no Vector gives the empty result
  // without reading a point.
  // One result object on every path, so that it is built in place and never
  // copied.
  const bool fits = count >= 0 && count <= kMaxFitPoints;
  Vector m(fits ? 3 * count : 0);
  if (!fits) {
    ReportError(FormatText("BestFitObjective: Falsche Punktzahl: %d", count));
    return m;
  }
  const Point* second = static_cast<const Point*>(userData);
  const double c = params[6];
  const double b = params[5];
  const double a = params[4];
  const double z = params[3];
  const double y = params[2];
  const double x = params[1];
  // One frame for all points; TransformPoint(pose, ...) would rebuild it per point.
  const Frame transform(Pose(x, y, z, a, b, c));
  for (int k = 1; k <= count; ++k) {
    const Point q = TransformPoint(transform, second[k]);
    m[3 * k - 2] = q[1];
    m[3 * k - 1] = q[2];
    m[3 * k] = q[3];
  }
  return m;
}

int BestFitFromFourPoints(Point* first, Point* second, double threshold, Pose* pose, int* indicator) {
  *indicator = ThreePointTransformation(first, second, 2.5, pose);
  Vector params = ParametersOf(*pose);
  GaussNewtonFit(BestFitObjective, params, first, second, 4, 0.01, *indicator);
  *pose = PoseOf(params);
  *pose = Pose(Frame(*pose));
  const Frame fitted(*pose);
  int result = 0;
  for (int k = 1; k <= 4; ++k) {
    const double d = Distance(first[k], TransformPoint(fitted, second[k]));
    // A distance that is not a number is no agreement either.
    if (!(d <= threshold)) result = 1;
  }
  return result;
}

int BestFitWithReport(unsigned int count, const Point* first, const Point* second, double threshold, Pose* pose,
                      const int* usePivoting) {
  Vector params = ParametersOf(*pose);
  // The fit only reads the second set; the objective takes it back as const.
  // A count beyond int is handed on as INT_MAX, which the fit reports as too many.
  const int fitCount = count > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(count);
  GaussNewtonFit(BestFitObjective, params, first, const_cast<Point*>(second), fitCount, 0.01, *usePivoting);
  *pose = PoseOf(params);

  // Numbers in printf's g form with six significant digits, whatever state
  // the host left the console stream in.
  std::ostream& out = Console();
  // Text that goes nowhere is not built.
  const bool written = !ConsoleDiscarded();
  if (written) WriteTextLine(out, "Distanz nach Ausgleichs-Transformation (In Klammer ohne Trafo):");
  const Frame fitted(*pose);
  int result = 0;
  // Counted from 0, so that count = UINT_MAX ends as well.
  for (unsigned int done = 0; done < count; ++done) {
    const unsigned int k = done + 1;
    const double before = Distance(first[k], second[k]);
    const double after = Distance(first[k], TransformPoint(fitted, second[k]));
    if (written) WriteTextLine(out, FormatText("Punkt %u: %g   ( %g )", k, after, before));
    if (!(after <= threshold)) result = 1;
  }
  if (written) WriteTextLine(out, "");
  return result;
}

}  // namespace vantrel
