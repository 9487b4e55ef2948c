/*
 * Holds the report's text out of line, so the header's templates need no ReportError declaration.
 */
#include "frames/rotation_check.h"

#include "numeric/report_error.h"

namespace vantrel {

void ReportRotationNotOrthogonal() { ReportError("Error [::Frame(Matrix)]: Matrix nicht orthogonal"); }

}  // namespace vantrel
