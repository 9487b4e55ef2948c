#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "exports/pose_list.h"
#include "frames/pose.h"

namespace vantrel {
namespace cli {

// A list read and written line by line: each data line holds `fieldCount`
// numbers, optionally after a label, and gives one pose.
struct ListJob {
  std::string inputPath;   // "-": standard input
  std::string outputPath;  // "-": standard output
  int precision = -1;      // decimals; -1 writes the shortest text that reads back to the same double
  int fieldCount = 6;
  std::string lineForm = "X,Y,Z,A,B,C";  // the line's numbers, for messages
  int resultCount = 6;  // values written per line: the first of X, Y, Z, A, B, C of each result
  // Computes results[i] from the fieldCount numbers at inputs + i * fieldCount
  // for i < count; lineNumbers[i] is the input line of each.
  std::function<void(const double* inputs, Pose* results, std::size_t count, const long* lineNumbers)> compute;
  // Instead of compute, for results other than poses: writes resultCount
  // values (up to 16) per line to results.
  std::function<void(const double* inputs, double* results, std::size_t count, const long* lineNumbers)>
      computeValues;
};

// Lines are NUMBERS or LABEL,NUMBERS; a first line without any number is a
// header and is copied, blank lines stay blank. The lines are computed in
// batches and come out in input order, one line per line, the label kept. A
// bad line throws InputError naming it, after every line before it has been
// written; a failed write throws WriteError.
void StreamList(const ListJob& job);

// One offset applied to a list of poses with ShiftPoseList.
struct PoseListJob {
  ShiftKind kind = ShiftKind::kBase;
  int mode = 0;
  Pose offset;
  Pose baseInWorld;
  std::string inputPath;
  std::string outputPath;
  int precision = -1;
};
void ShiftPoseListStream(const PoseListJob& job);

}  // namespace cli
}  // namespace vantrel
