#include "frames/pose_output.h"

#include "platform/text_format.h"
#include "platform/text_line.h"

namespace vantrel {

std::ostream& operator<<(std::ostream& out, const Pose& pose) {
  WriteTextLine(out, FormatText("X: %g", pose.X));
  WriteTextLine(out, FormatText("Y: %g", pose.Y));
  WriteTextLine(out, FormatText("Z: %g", pose.Z));
  WriteTextLine(out, FormatText("A: %g", pose.A));
  WriteTextLine(out, FormatText("B: %g", pose.B));
  WriteTextLine(out, FormatText("C: %g", pose.C));
  WriteTextLine(out, "");
  WriteTextLine(out, "");
  return out;
}

}  // namespace vantrel
