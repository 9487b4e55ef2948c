/*
 * Declares the pose subcommands to CLI11 and ties each to its Run function. Parsing fills an
 * options struct held by a shared pointer, and the subcommand's callback then passes that struct
 * on with the shared options. Refusals thrown by a Run function travel out through the parse call.
 */
#include <memory>

#include "cli/command.h"
#include "cli/file_option.h"
#include "cli/pose_algebra_commands.h"

namespace vantrel {
namespace cli {

void AddPoseAlgebraCommands(CLI::App& app, const OutputOptions& options) {
  auto compose = std::make_shared<ComposeOptions>();
  CLI::App* sub = app.add_subcommand("compose", "the pose product LEFT * RIGHT: RIGHT given relative to LEFT");
  // Options unknown to the subcommand go up to the parent app, so shared options may also follow
  // the command name.
  sub->fallthrough();
  // Positionals fill in the order they are added: the first text is LEFT, and swapping these two
  // lines would swap the product.
  sub->add_option("left", compose->left, "the pose X,Y,Z,A,B,C that RIGHT is given in")->required();
  sub->add_option("right", compose->right, "the pose X,Y,Z,A,B,C relative to LEFT")->required();
  sub->footer("Example:\n  vantrel compose 500,100,800,90,0,180 0,0,150,0,0,0");
  // The copied pointer keeps the struct alive after this function returns, since CLI11 holds
  // references to its fields. `options` is held by reference: it must outlive parsing, and is read
  // only when the callback runs.
  sub->callback([compose, &options] { RunCompose(*compose, options); });

  auto invert = std::make_shared<InvertOptions>();
  sub = app.add_subcommand("invert", "the inverse of a pose");
  sub->fallthrough();
  sub->add_option("pose", invert->pose, "the pose X,Y,Z,A,B,C")->required();
  sub->footer("Example:\n  vantrel invert 10,0,0,90,0,0");
  sub->callback([invert, &options] { RunInvert(*invert, options); });

  auto transform = std::make_shared<TransformPointsOptions>();
  sub = app.add_subcommand("transform-points", "points given in the frame of a pose, in the pose's reference");
  sub->fallthrough();
  sub->add_option("--pose", transform->pose, "the pose X,Y,Z,A,B,C")->required()->type_name("POSE");
  // The flag lets RunTransformPoints tell a missing --input from an empty file name.
  AddFileOption(sub, "--input", transform->input, transform->inputGiven,
                "one point per line of FILE (- for standard input): x,y,z, optionally after a label; an optional "
                "header line");
  AddFileOption(sub, "--output", transform->output, transform->outputGiven,
                "write the points to FILE (default standard output)");
  sub->footer("Example:\n  printf 'tip,1,0,0\\n' | vantrel transform-points --pose 10,20,30,90,0,0 --input -");
  sub->callback([transform, &options] { RunTransformPoints(*transform, options); });

  auto matrix = std::make_shared<MatrixOptions>();
  sub = app.add_subcommand("matrix", "the 4x4 homogeneous matrix of a pose");
  sub->fallthrough();
  sub->add_option("pose", matrix->pose, "the pose X,Y,Z,A,B,C")->required();
  sub->footer("Example:\n  vantrel matrix 1,2,3,90,0,0");
  sub->callback([matrix, &options] { RunMatrix(*matrix, options); });

  auto pose = std::make_shared<PoseFromMatrixOptions>();
  sub = app.add_subcommand("pose", "the pose of a rigid 4x4 matrix");
  sub->fallthrough();
  // Not marked required: matrixGiven stays false without the option, and RunPoseFromMatrix answers
  // with its own message. The text is kept whole and split there.
  sub->add_option_function<std::string>(
         "--matrix",
         [pose](const std::string& text) {
           pose->matrix = text;
           pose->matrixGiven = true;
         },
         "the matrix as 16 numbers row by row")
      ->type_name("M");
  sub->footer("Example:\n  vantrel pose --matrix 0,-1,0,1,1,0,0,2,0,0,1,3,0,0,0,1");
  sub->callback([pose, &options] { RunPoseFromMatrix(*pose, options); });
}

}  // namespace cli
}  // namespace vantrel
