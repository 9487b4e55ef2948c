/*
 * Prints a pose through the stream's own number format, one labelled line per value; each
 * std::endl also flushes the stream.
 */
#include "frames/pose_output.h"

namespace vantrel {

std::ostream& operator<<(std::ostream& out, const Pose& pose) {
  out << "X: " << pose.X << std::endl;
  out << "Y: " << pose.Y << std::endl;
  out << "Z: " << pose.Z << std::endl;
  out << "A: " << pose.A << std::endl;
  out << "B: " << pose.B << std::endl;
  out << "C: " << pose.C << std::endl;
  out << std::endl;
  out << std::endl;
  return out;
}

}  // namespace vantrel
