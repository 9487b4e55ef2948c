/*
 * Tests values against the limits of the arithmetic and builds the reports for those beyond them.
 * Each report starts as German text, from which Catalogued looks up the code and the English text,
 * so the wording here has to fit a catalogue pattern byte for byte. The checks return only their
 * verdict and leave the reporting to the caller.
 */
#include "operations/value_range.h"

#include <cmath>
#include <utility>

#include "frames/angles.h"
#include "platform/report_catalogue.h"

namespace vantrel {
namespace operations {
namespace {

Report Catalogued(std::string german, long row) {
  // A name with a character other than ASCII letters, digits, _ or - fits no pattern; the code is
  // then 0 and the English text stays German.
  CataloguedReport catalogued = LookUpReport(german);
  Report report;
  report.code = catalogued.code;
  report.english = std::move(catalogued.english);
  report.german = std::move(german);
  report.row = row;
  return report;
}

}  // namespace

bool PoseAnglesConvertible(const PoseValues& pose) {
  for (int i = 3; i < 6; ++i) {
    if (std::isfinite(pose[i]) && !std::isfinite(FrameRadians(pose[i]))) return false;
  }
  return true;
}

bool CoordinatesModerate(const double* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // NaN compares false, so the negated test refuses it along with infinities.
    if (!(std::fabs(values[i]) <= kLargestCoordinate)) return false;
  }
  return true;
}

Report PoseAngleTooLarge(const std::string& name, long row) {
  return Catalogued(name + ": Ein Posenwinkel ist zu groß zum Umrechnen", row);
}

Report PoseCoordinateTooLarge(const std::string& name, long row) {
  return Catalogued(name + ": Eine Posenkoordinate ist zu groß für die Rechnung (Betrag über 1e150)", row);
}

Report PointCoordinateTooLarge(const std::string& name, long row) {
  return Catalogued(name + ": Eine Punktkoordinate ist zu groß für die Rechnung (Betrag über 1e150)", row);
}

Report PositionsTooFarApart() {
  return Catalogued("Die Positionen liegen zu weit auseinander für doubles", -1);
}

std::size_t FirstPoseAngleTooLarge(const double* poses, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const PoseValues pose{poses[6 * i], poses[6 * i + 1], poses[6 * i + 2],
                          poses[6 * i + 3], poses[6 * i + 4], poses[6 * i + 5]};
    if (!PoseAnglesConvertible(pose)) return i;
  }
  return count;
}

}  // namespace operations
}  // namespace vantrel
