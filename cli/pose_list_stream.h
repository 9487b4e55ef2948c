#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "exports/pose_list.h"
#include "frames/pose.h"

namespace vantrel {
namespace cli {

// A remark on one line of a list, shown in line order before the line is
// written: a library report ("warning: NAME line N: TEXT") or a caveat
// ("vantrel: warning: NAME line N: TEXT") that --strict turns into status 3
// unless `strict` is false. Remarks on lines after a line that ends the list
// are not shown.
struct LineNote {
  long lineNumber;
  std::string text;
  bool caveat;
  bool strict = true;
};
using LineNotes = std::vector<LineNote>;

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
  // In place of compute: resultCount values per line into results + i *
  // resultCount, the remarks on the lines into notes.
  std::function<void(const double* inputs, double* results, std::size_t count, const long* lineNumbers,
                     LineNotes* notes)>
      computeValues;
  // Checks a data line's numbers beyond their form: an empty text accepts
  // them, any other text refuses the line as bad input.
  std::function<std::string(const double* inputs)> checkInputs;
  // The input field (0-based, among the numbers) that is a whole number:
  // decimal digits only, as the tool's options take them; -1 for none.
  int wholeNumberField = -1;
  // Why a line whose result is not finite gives no answer; empty: the numbers
  // are too large for the geometry.
  std::string notFiniteText;
  // The result column (0-based) written as a whole number, -1 for none.
  int wholeNumberColumn = -1;
  // Threads computing the batches; above 1 the computation must be safe to
  // run on several threads at once. The output is the same for any count.
  int jobs = 1;
};

// Lines are NUMBERS or LABEL,NUMBERS; a first line without any number is a
// header and is copied, blank lines stay blank. The lines are computed in
// batches, on job.jobs threads, and come out in input order, one line per
// line, the label kept, each with its input line's line end (CR LF, LF or
// CR; the last line without one takes the line end before it, LF if none). A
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
  int jobs = 1;
};
void ShiftPoseListStream(const PoseListJob& job);

}  // namespace cli
}  // namespace vantrel
