/*
 * Turns the operations' range checks into command-line refusals, either thrown at once or handed
 * back as text, where an empty string means no objection.
 */
#include "cli/pose_range_check.h"

#include "cli/command_errors.h"
#include "operations/value_range.h"

namespace vantrel {
namespace cli {

void RequireConvertibleAngles(const Pose& pose, const std::string& name) {
  if (!operations::PoseAnglesConvertible(operations::FromPose(pose))) {
    throw InputError(operations::PoseAngleTooLarge(name).english);
  }
}

std::string AngleRefusal(const double* values) {
  const operations::PoseValues pose{values[0], values[1], values[2], values[3], values[4], values[5]};
  return operations::PoseAnglesConvertible(pose) ? std::string() : operations::PoseAngleTooLarge("pose").english;
}

std::string RangeRefusal(const operations::Reports& reports) {
  // The list order decides: the first report in the range wins, and a report with another code is
  // passed over.
  for (const operations::Report& report : reports) {
    if (report.code >= 660 && report.code <= 663) return report.english;
  }
  return std::string();
}

}  // namespace cli
}  // namespace vantrel
