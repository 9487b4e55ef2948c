/*
 * Declares the convert, interpolate and mean subcommands and ties each to the function that runs
 * it. Parsing writes the words of the command line into an options structure, and the subcommand's
 * callback then passes that structure on. Checks across options, such as VALUES against --input,
 * are left to the Run functions, which refuse by throwing.
 */
#include <memory>

#include "cli/command.h"
#include "cli/file_option.h"
#include "cli/rotation_form_commands.h"

namespace vantrel {
namespace cli {

void AddRotationFormCommands(CLI::App& app, const OutputOptions& options) {
  // The app keeps references to these fields and parses after this function has returned. The copy
  // of the shared pointer in the callback keeps the structure alive until then; a local variable
  // would leave the references dangling.
  auto convert = std::make_shared<ConvertOptions>();
  CLI::App* sub = app.add_subcommand("convert", "poses from one rotation form to another");
  // Options unknown to the subcommand go up to the parent app, so its options may also be written
  // after the subcommand's name.
  sub->fallthrough();
  sub->add_option("--from", convert->from, "the form of the input: pose, matrix, quaternion, quaternion-xyzw, "
                                           "rotation-vector, euler-SEQ, euler-SEQ-rad")
      ->required()
      ->type_name("FORM");
  sub->add_option("--to", convert->to, "the form of the output")->required()->type_name("FORM");
  // A function instead of a plain binding, because it also records that the argument was present:
  // an empty text still counts as given.
  sub->add_option_function<std::string>(
      "values",
      [convert](const std::string& text) {
        convert->values = text;
        convert->valuesGiven = true;
      },
      "one pose in the form --from, its numbers separated by commas");
  AddFileOption(sub, "--input", convert->input, convert->inputGiven,
                "one pose per line of FILE (- for standard input), optionally after a label; an optional header line");
  AddFileOption(sub, "--output", convert->output, convert->outputGiven,
                "write the list to FILE (default standard output)");
  sub->footer("Examples:\n  vantrel convert --from pose --to quaternion 1,2,3,90,0,0\n"
              "  vantrel convert --from euler-zyx-rad --to matrix --input poses.csv");
  // options is captured by reference, so the caller's object must outlive the parsing; it is read
  // only when the callback runs.
  sub->callback([convert, &options] { RunConvert(*convert, options); });

  auto interpolate = std::make_shared<InterpolateOptions>();
  // sub can be reused since the app owns the subcommands and no callback captures the pointer.
  sub = app.add_subcommand("interpolate", "the poses between two poses: the position linearly, the rotation along "
                                          "the shortest great arc");
  sub->fallthrough();
  sub->add_option("start", interpolate->start, "the pose A (fraction 0)")->required();
  sub->add_option("end", interpolate->end, "the pose B (fraction 1)")->required();
  sub->add_option_function<std::string>(
         "--steps",
         [interpolate](const std::string& text) {
           interpolate->steps = text;
           interpolate->stepsGiven = true;
         },
         "N intervals: the N + 1 poses at fractions 0, 1/N, ..., 1")
      ->type_name("N");
  sub->add_option("--form", interpolate->form, "the form of A, B and the output (default pose)")->type_name("FORM");
  sub->footer("Example:\n  vantrel interpolate 0,0,0,0,0,0 100,0,0,90,0,0 --steps 4");
  sub->callback([interpolate, &options] { RunInterpolate(*interpolate, options); });

  auto mean = std::make_shared<MeanOptions>();
  sub = app.add_subcommand("mean", "the mean of poses and their RMS spread in length and in degrees");
  sub->fallthrough();
  AddFileOption(sub, "--input", mean->input, mean->inputGiven,
                "one pose per line of FILE (- for standard input); an optional header line");
  sub->add_option("--form", mean->form, "the form of the poses and of the mean (default pose)")->type_name("FORM");
  sub->add_flag("--weighted", mean->weighted, "each line ends with the pose's weight (not negative)");
  sub->footer("Example:\n  vantrel mean --input taught.csv");
  sub->callback([mean, &options] { RunMean(*mean, options); });
}

}  // namespace cli
}  // namespace vantrel
