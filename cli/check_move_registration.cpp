/*
 * Puts check-move on the command line and hands its parsed arguments to RunCheckMove. Registration
 * only binds options to the fields of one heap-held CheckMoveOptions; CLI11 fills those fields
 * while parsing and then runs the callback, so they hold no input before that. The callback shares
 * ownership of the struct, which keeps the bound references valid after the registering function
 * has returned. Poses, axes and numbers pass through as text, and the defaults named in the help
 * are wording that sets no field.
 */
#include <memory>

#include "cli/check_move_command.h"
#include "cli/command.h"
#include "cli/file_option.h"

namespace vantrel {
namespace cli {

void AddCheckMoveCommand(CLI::App& app, const OutputOptions& options) {
  auto a = std::make_shared<CheckMoveOptions>();
  CLI::App* sub =
      app.add_subcommand("check-move", "check a linear or axis move, or a program of moves, before the robot runs it");
  sub->fallthrough();
  sub->add_option("arm", a->armPath, "the arm's JSON file (- for standard input)")->required();
  // Builds the setter for an option that must record its presence as well as its text, so that one
  // given with an empty text still differs from one left out. The inner lambda refers to the
  // fields of the shared struct themselves, so it stays usable after flagged has returned.
  auto flagged = [](std::string& text, bool& given) {
    return [&text, &given](const std::string& value) {
      text = value;
      given = true;
    };
  };
  sub->add_option_function<std::string>("--from", flagged(a->from, a->fromGiven), "start at the tool pose X,Y,Z,A,B,C")
      ->type_name("POSE");
  // Stays an empty text when not given. It has no flag beside it, unlike --from, because leaving
  // it out and asking for the default mean the same.
  sub->add_option("--configuration", a->configuration, "the configuration 0 to 7 of --from (default 0)")
      ->type_name("N");
  sub->add_option_function<std::string>("--from-axes", flagged(a->fromAxes, a->fromAxesGiven),
                                        "start at the axes A1,...,A6 (degrees)")
      ->type_name("AXES");
  sub->add_option_function<std::string>("--to", flagged(a->to, a->toGiven), "move to the tool pose X,Y,Z,A,B,C")
      ->type_name("POSE");
  sub->add_option_function<std::string>("--to-axes", flagged(a->toAxes, a->toAxesGiven),
                                        "move to the axes A1,...,A6 (degrees)")
      ->type_name("AXES");
  // Both flags start false and neither excludes the other at the parse. With none given
  // RunCheckMove receives false twice, which the help defines as a linear move.
  sub->add_flag("--linear", a->linear, "a linear move: the tool point along the line (the default)");
  sub->add_flag("--axis", a->axis, "an axis move: every axis in proportion");
  AddFileOption(sub, "--program", a->program, a->programGiven,
                "check the moves of FILE in order, each from where the one before ended: per line "
                "LABEL,linear|axis,pose|axes and six numbers; an optional header line");
  sub->add_option("--step", a->step, "the largest tool travel between samples (default 1)")->type_name("MM");
  sub->add_option("--step-angle", a->stepAngle, "the largest tool turn between samples, degrees (default 1)")
      ->type_name("DEG");
  sub->add_option("--wrist-threshold", a->wristThreshold, "fail where |A5| comes nearer to 0 (default 0.1; 0 off)")
      ->type_name("DEG");
  sub->add_option("--elbow-threshold", a->elbowThreshold,
                  "fail where A3 comes nearer to the stretched or folded elbow (default 0.1; 0 off)")
      ->type_name("DEG");
  sub->add_option("--shoulder-threshold", a->shoulderThreshold,
                  "fail where the wrist point comes nearer to axis 1 (default 1; 0 off)")
      ->type_name("MM");
  sub->add_option("--jump-per-mm", a->jumpPerMm, "linear moves: axis degrees allowed per mm of a step (default 10)")
      ->type_name("DEG");
  sub->add_option("--jump-per-degree", a->jumpPerDegree,
                  "linear moves: axis degrees allowed per degree of tool turn in a step (default 10)")
      ->type_name("DEG");
  sub->add_option("--limit-tolerance", a->limitTolerance, "how far an axis may pass its limit, degrees (default 1e-9)")
      ->type_name("DEG");
  sub->add_flag("--no-configuration-check", a->noConfigurationCheck, "let the configuration change along the move");
  sub->add_flag("--samples", a->samples, "list the axes of every sample (in JSON always for a single move)");
  AddFileOption(sub, "--svg", a->svgPath, a->svgGiven,
                "draw each axis along the move against its limits, the failing point marked, to FILE");
  sub->footer(
      "Example:\n"
      "  vantrel check-move examples/arm.json --from 1000,0,800,0,90,0 --to 1000,0,660,0,90,0\n"
      "  vantrel check-move examples/arm.json --from-axes 0,-60,90,0,60,0 --to-axes 30,-60,90,0,60,0 --axis\n"
      "  vantrel check-move examples/arm.json --from 1000,0,800,0,90,0 --program examples/program.csv --json");
  sub->callback([a, &options] { RunCheckMove(*a, options); });
}

}  // namespace cli
}  // namespace vantrel
