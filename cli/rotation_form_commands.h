#pragma once

#include <string>

#include "cli/output_format.h"

namespace vantrel {
namespace cli {

// vantrel convert --from FORM --to FORM VALUES | --input FILE [--output FILE]:
// one pose, or a list of poses line by line (labels and a header kept), from
// one rotation form to another.
struct ConvertOptions {
  std::string from;
  std::string to;
  std::string values;
  bool valuesGiven = false;
  std::string input;
  bool inputGiven = false;
  std::string output;
  bool outputGiven = false;
  int jobs = 0;  // threads for a list, 0: the cores available
};
int RunConvert(const ConvertOptions& arguments, const CommonOptions& options);

// vantrel interpolate A B --steps N [--form FORM]: the N + 1 poses at the
// fractions 0, 1/N, ..., 1 of the way from A to B.
struct InterpolateOptions {
  std::string start;
  std::string end;
  std::string steps;
  bool stepsGiven = false;
  std::string form = "pose";
};
int RunInterpolate(const InterpolateOptions& arguments, const CommonOptions& options);

// vantrel mean --input FILE [--form FORM] [--weighted]: the weighted mean of
// the poses of a file and their RMS spread about it.
struct MeanOptions {
  std::string input;
  bool inputGiven = false;
  std::string form = "pose";
  bool weighted = false;
};
int RunMean(const MeanOptions& arguments, const CommonOptions& options);

}  // namespace cli
}  // namespace vantrel
