#pragma once

#include <string>

#include "exports/pose_list.h"
#include "frames/pose.h"

namespace vantrel {
namespace cli {

// One offset applied to a list of poses, read and written line by line.
struct PoseListJob {
  ShiftKind kind = ShiftKind::kBase;
  int mode = 0;
  Pose offset;
  Pose baseInWorld;
  std::string inputPath;   // "-": standard input
  std::string outputPath;  // "-": standard output
  int precision = -1;      // decimals; -1 writes the shortest text that reads back to the same double
};

// Lines are X,Y,Z,A,B,C or LABEL,X,Y,Z,A,B,C; a first line without any number
// is a header and is copied, blank lines stay blank. The poses go through
// ShiftPoseList in batches and come out in input order, one line per line.
// A bad line throws InputError naming it, after every line before it has been
// written; a failed write throws WriteError.
void ShiftPoseListStream(const PoseListJob& job);

}  // namespace cli
}  // namespace vantrel
