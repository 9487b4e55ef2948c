#pragma once

#include <string>

#include "cli/output_format.h"

namespace vantrel {
namespace cli {

// vantrel compose LEFT RIGHT: the pose product LEFT * RIGHT.
struct ComposeOptions {
  std::string left;
  std::string right;
};
int RunCompose(const ComposeOptions& arguments, const CommonOptions& options);

// vantrel invert POSE.
struct InvertOptions {
  std::string pose;
};
int RunInvert(const InvertOptions& arguments, const CommonOptions& options);

// vantrel transform-points --pose POSE --input FILE [--output FILE]: every
// point of a list, given in the frame of POSE, in POSE's reference.
struct TransformPointsOptions {
  std::string pose;
  std::string input;
  bool inputGiven = false;
  std::string output;
  bool outputGiven = false;
  int jobs = 0;  // threads for the list, 0: the cores available
};
int RunTransformPoints(const TransformPointsOptions& arguments, const CommonOptions& options);

// vantrel matrix POSE: the 4x4 homogeneous matrix of a pose.
struct MatrixOptions {
  std::string pose;
};
int RunMatrix(const MatrixOptions& arguments, const CommonOptions& options);

// vantrel pose --matrix M: the pose of a rigid 4x4 matrix, 16 numbers row by row.
struct PoseFromMatrixOptions {
  std::string matrix;
  bool matrixGiven = false;
};
int RunPoseFromMatrix(const PoseFromMatrixOptions& arguments, const CommonOptions& options);

}  // namespace cli
}  // namespace vantrel
