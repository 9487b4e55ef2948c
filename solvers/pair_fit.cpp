#include "solvers/pair_fit.h"

#include <vector>

#include "points/point_transform.h"
#include "solvers/best_fit.h"

namespace vantrel {

PairFit FitPointPairs(unsigned count, const Point* reference, const Point* measured, double threshold) {
  PairFit fit;
  // The start transformation may shift the arrays it is given, so it works on
  // copies and the pairs as given stay for the fit of more than four.
  std::vector<Point> startReference(reference, reference + 5);
  std::vector<Point> startMeasured(measured, measured + 5);
  if (count == 4) {
    fit.verdict =
        BestFitFromFourPoints(startReference.data(), startMeasured.data(), threshold, &fit.pose, &fit.indicator);
  } else {
    fit.indicator = ThreePointTransformation(startReference.data(), startMeasured.data(), 2.5, &fit.pose);
    fit.verdict = BestFitWithReport(count, reference, measured, threshold, &fit.pose, &fit.indicator);
  }
  fit.startShifted = startReference[1] != reference[1] || startMeasured[1] != measured[1];
  return fit;
}

}  // namespace vantrel
