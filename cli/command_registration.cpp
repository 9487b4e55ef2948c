// The registration of every subcommand with CLI11, the one file besides
// main.cpp that includes it: each command's options fill its arguments
// struct, and its callback runs the command's Run function, which lives in a
// file of its own.
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/axis_angles_command.h"
#include "cli/base_from_points_command.h"
#include "cli/best_fit_command.h"
#include "cli/check_move_command.h"
#include "cli/command.h"
#include "cli/file_option.h"
#include "cli/forward_command.h"
#include "cli/hand_eye_command.h"
#include "cli/number_list.h"
#include "cli/pose_algebra_commands.h"
#include "cli/rotation_form_commands.h"
#include "cli/shift_command.h"
#include "cli/tool_point_command.h"

namespace vantrel {
namespace cli {

namespace {

// --jobs N for a list: the threads that compute its batches.
void AddJobsOption(CLI::App* sub, int& jobs) {
  // The callback writes straight into the caller's field, so that field must outlive the parse;
  // the callers pass a member of the shared struct that their own callbacks hold. ParseWholeNumber
  // gets the option's name and the bounds 1 and 1024, so --jobs 8 puts 8 in the field. When the
  // option is absent the lambda does not run and the field keeps its initial value.
  sub->add_option_function<std::string>(
         "--jobs", [&jobs](const std::string& text) { jobs = ParseWholeNumber(text, "--jobs", 1, 1024); },
         "with --input: compute the list on N threads, at most the cores available (the default); the output "
         "is the same")
      ->type_name("N");
}

// Registers one coordinate system as a subcommand of shift. The systems share these options and
// differ in their help texts and in the system value, which the callback carries on to RunShift.
void AddShiftSystem(CLI::App& shift, ShiftSystem system, const char* description, const char* example,
                    const CommonOptions& options) {
  // A fresh struct per call keeps the arguments of the systems apart. CLI11 keeps references to
  // its fields, and the shared pointer captured by the callback below keeps them alive after this
  // function returns; holding the struct in a local alone would leave those references dangling.
  // The other subcommands here use the same pattern.
  auto arguments = std::make_shared<ShiftArguments>();
  CLI::App* sub = shift.add_subcommand(ShiftSystemName(system), description);
  // Lets an option this subcommand does not know, such as a common option of the application, be
  // tried on its parent. The shift command sets the same, so the search goes from base to shift to
  // the application; without both links a common option written after the poses would not be
  // found.
  sub->fallthrough();
  // Only the help text depends on the system, and no number of values is demanded here. With
  // --input the poses to shift come from the list, so world goes from three values to two and the
  // other systems from two to one.
  sub->add_option("poses", arguments->values,
                  system == ShiftSystem::kWorld
                      ? "POSE OFFSET BASE: the pose in the base, the offset in the world and the base in the world, "
                        "each X,Y,Z,A,B,C; with --input only OFFSET BASE"
                      : "POSE OFFSET: the pose and the offset, each X,Y,Z,A,B,C; with --input only OFFSET");
  AddFileOption(sub, "--input", arguments->input, arguments->inputGiven,
                "shift every pose of FILE (- for standard input): lines X,Y,Z,A,B,C or LABEL,X,Y,Z,A,B,C, "
                "an optional header line");
  AddFileOption(sub, "--output", arguments->output, arguments->outputGiven,
                "with --input: write the shifted list to FILE (default standard output)");
  sub->add_flag("--tcp", arguments->tcp, "treat the pose in its inverted (TCP) form");
  AddJobsOption(sub, arguments->jobs);
  sub->footer(example);
  // system is copied because it is a parameter that no longer exists when the callback runs.
  // options is held by reference because its fields are filled during the parse; a copy taken here
  // would keep the values from before it. The object it refers to must therefore outlive the
  // parse.
  sub->callback([system, arguments, &options] { RunShift(system, *arguments, options); });
}

}  // namespace

// The shift command has no callback of its own and only passes control on. For shift world
// 100,0,0,0,0,0 10,0,0,0,0,0 0,0,0,90,0,0 the parse enters shift, then world, which collects the
// three poses, and RunShift is called with kWorld.
void AddShiftCommand(CLI::App& app, const CommonOptions& options) {
  CLI::App* shift = app.add_subcommand("shift", "shift a pose by an offset in base, tool or world coordinates");
  shift->fallthrough();
  // Exactly one system must be named. Without this a bare vantrel shift would parse and then do
  // nothing, since no callback would be there to run.
  shift->require_subcommand(1);
  shift->footer(
      "Example:\n"
      "  vantrel shift base 100,0,0,90,0,0 10,0,0,0,0,0");
  AddShiftSystem(*shift, ShiftSystem::kBase, "shift the pose by an offset given in base coordinates",
                 "Example:\n"
                 "  vantrel shift base 100,0,0,90,0,0 10,0,0,0,0,0\n"
                 "  vantrel shift base --tcp 100,0,0,90,0,0 10,0,0,0,0,0\n"
                 "  vantrel shift base --input examples/poses.csv 10,0,0,0,0,0",
                 options);
  AddShiftSystem(*shift, ShiftSystem::kTool, "shift the pose by an offset given in its own tool coordinates",
                 "Example:\n"
                 "  vantrel shift tool 100,0,0,90,0,0 10,0,0,0,0,0",
                 options);
  AddShiftSystem(*shift, ShiftSystem::kWorld,
                 "shift a pose given in a base by an offset given in world coordinates",
                 "Arguments: POSE (in the base), OFFSET (in the world), BASE (the base in the world)\n"
                 "Example:\n"
                 "  vantrel shift world 100,0,0,0,0,0 10,0,0,0,0,0 0,0,0,90,0,0",
                 options);
}

// Offers four ways to give the points: three positional values, one set per line with --input,
// --origin with --on-x and --in-xy, or one labelled file with --points. The parser does not make
// them exclude each other; the given flags in the struct tell RunBaseFromPoints which were used.
void AddBaseFromPointsCommand(CLI::App& app, const CommonOptions& options) {
  auto arguments = std::make_shared<BaseArguments>();
  CLI::App* sub = app.add_subcommand("base-from-points", "measure a base frame from taught points");
  sub->fallthrough();
  sub->add_option("points", arguments->points,
                  "ORIGIN ON_X IN_XY: the origin, a point on the positive X axis and a point in the XY plane on the "
                  "positive Y side, each x,y,z (or a taught pose X,Y,Z,A,B,C)");
  AddFileOption(sub, "--input", arguments->input, arguments->inputGiven,
                "one base per line of FILE (- for standard input): 9 numbers, x,y,z of the three points, "
                "optionally after a label; an optional header line");
  AddFileOption(sub, "--output", arguments->output, arguments->outputGiven,
                "with --input: write the bases to FILE (default standard output)");
  AddJobsOption(sub, arguments->jobs);
  AddFileOption(sub, "--svg", arguments->svgPath, arguments->svgGiven,
                "write an isometric drawing of the points and axes to FILE (with --origin or --points: a chart of "
                "the residual per point against the threshold)");
  // Records presence beside the text, so that RunBaseFromPoints can tell that the least-squares
  // form was asked for without judging the text itself. The setter holds the shared pointer, so it
  // stays valid independently of the other callbacks.
  sub->add_option_function<std::string>(
         "--origin",
         [arguments](const std::string& text) {
           arguments->fit.origin = text;
           arguments->fit.originGiven = true;
         },
         "the taught origin x,y,z, for the least-squares base of --on-x and --in-xy")
      ->type_name("P");
  AddFileOption(sub, "--on-x", arguments->fit.onXPath, arguments->fit.onXGiven,
                "points on the positive X axis, one x,y,z line each, optionally after a label");
  AddFileOption(sub, "--in-xy", arguments->fit.inXYPath, arguments->fit.inXYGiven,
                "points in the XY plane on the positive Y side, one x,y,z line each, optionally after a label");
  AddFileOption(sub, "--points", arguments->fit.pointsPath, arguments->fit.pointsGiven,
                "one labelled file instead: O for the origin, labels X... on the X axis, Y... in the XY plane");
  // The default in this text is only wording; nothing here sets it. Whoever changes the default
  // used for the fit must change the help as well. The same holds for the defaults in the two
  // options that follow.
  sub->add_option("--threshold", arguments->fit.threshold,
                  "with --origin or --points: largest residual a point may keep (default 0.1)")
      ->type_name("DISTANCE");
  sub->add_option("--poor-spread", arguments->fit.poorSpreadDegrees,
                  "angle in degrees between the X line and the XY points below which the base counts as poorly "
                  "determined (default 15)")
      ->type_name("DEGREES");
  // Measured as the distance from 90 degrees. With the default 1, directions 89.5 degrees apart
  // are 0.5 off and pass, while 88.5 degrees apart are 1.5 off and give the warning.
  sub->add_option("--squareness", arguments->fit.squarenessDegrees,
                  "degrees off square of the taught directions beyond which a warning is given (default 1)")
      ->type_name("DEGREES");
  sub->footer(
      "Example:\n"
      "  vantrel base-from-points 10,20,30 10,25,30 0,20,30\n"
      "  vantrel base-from-points 10,20,30 10,25,30 0,20,30 --svg base.svg\n"
      "  vantrel base-from-points --input examples/taught_points.csv\n"
      "  vantrel base-from-points --points examples/base_points.csv");
  sub->callback([arguments, &options] { RunBaseFromPoints(*arguments, options); });
}

// Targets come from --target or --input, and the choice of configuration from --configuration,
// --all or --near. The option pointers are kept in locals so that these choices can be declared to
// the parser, which then rejects contradictory command lines before RunAxisAngles is called.
void AddAxisAnglesCommand(CLI::App& app, const CommonOptions& options) {
  auto arguments = std::make_shared<AxisAnglesArguments>();
  CLI::App* sub = app.add_subcommand("axis-angles", "the six axis angles of an arm for a target pose");
  sub->fallthrough();
  sub->add_option("arm", arguments->armPath, "the arm description (JSON: geometry, limits, frames)")->required();
  CLI::Option* target =
      sub->add_option("--target", arguments->target, "the target pose of the tool in the base, X,Y,Z,A,B,C");
  CLI::Option* input = AddFileOption(
      sub, "--input", arguments->input, arguments->inputGiven,
      "the axes of every target of FILE (- for standard input): lines X,Y,Z,A,B,C or LABEL,X,Y,Z,A,B,C, an "
      "optional header line; written as A1,...,A6 (with --near also the configuration), the label kept");
  // In CLI11 an exclusion works both ways, so one call rejects the pair in either order. It needs
  // the other option's pointer and so has to follow the registration of --input. With neither
  // option given the parse still succeeds, and that case reaches RunAxisAngles.
  target->excludes(input);
  AddFileOption(sub, "--output", arguments->output, arguments->outputGiven,
                "with --input: write the axes to FILE (default standard output)");
  AddJobsOption(sub, arguments->jobs);
  CLI::Option* configuration =
      sub->add_option_function<std::string>(
             "--configuration",
             [arguments](const std::string& text) {
               // The word has to be caught before the number is parsed, since it is not one. It
               // only sets the per-line switch and leaves the numeric configuration at its initial
               // value.
               if (text == "line") {
                 arguments->configurationPerLine = true;
                 return;
               }
               // The three bits add up, which is where the bounds 0 and 7 come from. For example 5
               // is 1 + 4, axis 1 reaching over with the wrist flipped, and 0 has none of the bits
               // set.
               arguments->configuration = static_cast<unsigned>(ParseWholeNumber(text, "--configuration", 0, 7));
             },
             "configuration bits: 1 axis 1 reaches over, 2 second elbow solution, 4 wrist flipped (default 0); "
             "with --input, 'line': each line ends in its configuration, X,Y,Z,A,B,C,BITS")
          ->type_name("BITS");
  CLI::Option* all = sub->add_flag("--all", arguments->all, "all eight configurations in one table");
  CLI::Option* near =
      sub->add_option("--near", arguments->near,
                      "the configuration nearest to these current axes A1,...,A6 (smallest largest axis move)");
  CLI::Option* turns = sub->add_flag(
      "--turns", arguments->turns, "with --near: also try axis values a full turn (360) away, within the limits");
  // Together these three exclusions cover every pair of --configuration, --all and --near, so at
  // most one of them gets through the parse. A new way to choose the configuration would need an
  // exclusion against each of the three.
  all->excludes(configuration);
  near->excludes(configuration);
  near->excludes(all);
  // Unlike an exclusion, a need works one way: --turns without --near is a parse error, while
  // --near alone is accepted. The turns are extra candidates for the comparison with the current
  // axes, so they have no meaning without those axes.
  turns->needs(near);
  // Carrying makes the order of the file matter. The value of --near is the start for the first
  // line only; the second line is compared with the axes answered for the first, and so on along
  // the path.
  sub->add_flag("--carry", arguments->carry,
                "with --input and --near: each line's answer is the axes the next line starts from (a path)")
      ->needs(near);
  sub->add_flag("--verbose", arguments->verbose, "show the library's intermediate results on standard error, its lines marked 'library:'");
  sub->footer(
      "Example:\n"
      "  vantrel axis-angles examples/arm.json --target 1000,0,800,0,90,0\n"
      "  vantrel axis-angles examples/arm.json --target 800,300,600,30,120,-20 --configuration 4 --json\n"
      "  vantrel axis-angles examples/arm.json --target 800,300,600,30,120,-20 --all\n"
      "  vantrel axis-angles examples/arm.json --target 800,300,600,30,120,-20 --near 20,-30,10,0,45,0\n"
      "  vantrel axis-angles examples/arm.json --input examples/targets.csv --near 0,0,0,0,45,0 --carry");
  // --near is bound straight to its field, without a setter that records its presence, so presence
  // is read from the option's count. This must happen here, after the parse, because during
  // registration the count is still 0, and before RunAxisAngles reads nearGiven. The captured
  // pointer stays valid because the option belongs to the same subcommand as this callback.
  sub->callback([arguments, &options, near] {
    arguments->nearGiven = near->count() > 0;
    RunAxisAngles(*arguments, options);
  });
}

void AddForwardCommand(CLI::App& app, const CommonOptions& options) {
  auto arguments = std::make_shared<ForwardArguments>();
  CLI::App* sub = app.add_subcommand("forward", "the tool pose of an arm for six axis angles");
  sub->fallthrough();
  sub->add_option("arm", arguments->armPath, "the arm description (JSON: geometry, limits, frames)")->required();
  CLI::Option* axes = sub->add_option("--axes", arguments->axes, "the six axis angles in degrees, A1,A2,A3,A4,A5,A6");
  CLI::Option* input =
      AddFileOption(sub, "--input", arguments->input, arguments->inputGiven,
                    "the tool pose for every line of FILE (- for standard input): lines A1,...,A6 or LABEL,A1,...,A6, "
                    "an optional header line; written as X,Y,Z,A,B,C, the label kept");
  // Rejects one set of axes and a list of them in the same call. It does not demand either, so a
  // command line with only the arm still parses and RunForward receives it with inputGiven unset.
  axes->excludes(input);
  AddFileOption(sub, "--output", arguments->output, arguments->outputGiven,
                "with --input: write the poses to FILE (default standard output)");
  AddJobsOption(sub, arguments->jobs);
  sub->footer(
      "Example:\n"
      "  vantrel forward examples/arm.json --axes 0,27.486864,-31.828859,0,4.341994,0\n"
      "  vantrel forward examples/arm.json --axes 10,-20,30,0,45,90 --json\n"
      "  vantrel forward examples/arm.json --input examples/axes.csv");
  sub->callback([arguments, &options] { RunForward(*arguments, options); });
}

// Only the file is required. --leave-out and --method change the fit itself, while --threshold,
// --poor-spread, --report, --svg and --verbose concern how its result is judged or shown.
void AddBestFitCommand(CLI::App& app, const CommonOptions& options) {
  auto arguments = std::make_shared<BestFitArguments>();
  CLI::App* sub = app.add_subcommand("best-fit", "the rigid transformation that maps measured points onto reference points");
  sub->fallthrough();
  // A plain line has six numbers, a weight makes it seven, and a label goes in front.
  // P1,0,0,0,1,0,0,2 is the pair P1 with the reference point 0,0,0, the measured point 1,0,0 and
  // the weight 2. The reference comes first; exchanging the two halves would ask for the opposite
  // transformation.
  sub->add_option("file", arguments->path,
                  "CSV (- for standard input): an optional header line, then per pair x,y,z of the reference and "
                  "x,y,z of the measured point, optionally after a label (P1,...) and before a weight")
      ->required();
  sub->add_option("--threshold", arguments->threshold, "largest distance a pair may keep after the fit (default 0.1)")
      ->type_name("DISTANCE");
  // Unlabelled pairs are addressed by their generated labels, so --leave-out P3 drops the third
  // pair of a file without labels. Because a left-out pair has no influence on the fit, its
  // remaining distance shows how well the fit predicts a point it has not seen.
  sub->add_option("--leave-out", arguments->leaveOut,
                  "leave the pairs with these labels out of the fit (comma-separated or repeated; unlabelled pairs "
                  "are P1, P2, ...); their distances after are predictions")
      ->type_name("LABELS");
  sub->add_flag("--report", arguments->report,
                "show the fit's report: residual vectors, leave-one-out errors, 1 sigma, condition and spread");
  // The default differs from that of the options of the same name in base-from-points and
  // tool-point, whose help gives 15. Here 0 means that the spread is not judged, so a fit on
  // nearly collinear points is reported as poorly determined only when a limit is given.
  sub->add_option("--poor-spread", arguments->poorSpread,
                  "spread of the measured points in degrees below which the fit counts as poorly determined "
                  "(default 0: not judged; 15 is a sound choice)")
      ->type_name("DEGREES");
  // No validator is attached, so the two names stand only in the help text at this point. A new
  // method has to be added to this text as well as to the code that reads the field.
  sub->add_option("--method", arguments->method,
                  "library (default): the library's iterative fit, as hosts that call it get; closed-form: the "
                  "least-squares optimum")
      ->type_name("METHOD");
  AddFileOption(sub, "--svg", arguments->svgPath, arguments->svgGiven,
                "write an isometric drawing of the pairs before and after to FILE");
  sub->add_flag("--verbose", arguments->verbose,
                "show the library's own distance report on standard error, its lines marked 'library:'");
  sub->footer(
      "Example:\n"
      "  vantrel best-fit examples/best_fit_4.csv\n"
      "  vantrel best-fit examples/best_fit_6.csv --threshold 0.05 --svg fit.svg\n"
      "  vantrel best-fit examples/best_fit_6.csv --method closed-form --strict\n"
      "  vantrel best-fit examples/best_fit_labelled.csv --method closed-form --leave-out P3 --report");
  sub->callback([arguments, &options] { RunBestFit(*arguments, options); });
}

// The number of poses is known only once the file has been read, so the minimum of four in the
// description is not something the parse can check. The parser demands the file argument and
// nothing more.
void AddToolPointCommand(CLI::App& app, const CommonOptions& options) {
  auto arguments = std::make_shared<ToolPointArguments>();
  CLI::App* sub =
      app.add_subcommand("tool-point", "the tool point from four or more flange poses touching one fixed point");
  sub->fallthrough();
  sub->add_option("file", arguments->path,
                  "CSV (- for standard input): an optional header line, then one line X,Y,Z,A,B,C per pose, "
                  "optionally after a label (P1,X,Y,Z,A,B,C)")
      ->required();
  // Changes what the poses mean, not how the file is laid out. Without the flag the tool moves
  // with the flange and touches a fixed point; with it the tip stands still, and the point sought
  // is the one the flange carries to it.
  sub->add_flag("--fixed-tool", arguments->fixedTool,
                "the tool is fixed in space and the flange carries the part's point that touches its tip");
  sub->add_option("--threshold", arguments->threshold, "largest residual a pose may keep (default 0.1)")
      ->type_name("DISTANCE");
  sub->add_option("--poor-spread", arguments->poorSpreadDegrees,
                  "spread of the orientations in degrees below which the tool point counts as poorly determined "
                  "(default 15)")
      ->type_name("DEGREES");
  AddFileOption(sub, "--svg", arguments->svgPath, arguments->svgGiven,
                "write a chart of the residual per pose against the threshold to FILE");
  sub->footer(
      "Example:\n"
      "  vantrel tool-point examples/tool_point.csv\n"
      "  vantrel tool-point examples/tool_point_8.csv --json --svg residuals.svg --strict");
  sub->callback([arguments, &options] { RunToolPoint(*arguments, options); });
}

// Registers five independent subcommands in a row. sub is reused and points at whichever was added
// last, so each block must be complete before the next add_subcommand, and no callback may capture
// sub. The application owns the subcommands, so moving the pointer on loses nothing.
void AddPoseAlgebraCommands(CLI::App& app, const CommonOptions& options) {
  auto compose = std::make_shared<ComposeOptions>();
  CLI::App* sub = app.add_subcommand("compose", "the pose product LEFT * RIGHT: RIGHT given relative to LEFT");
  sub->fallthrough();
  // Positional values are filled in the order of registration: the first goes to left, the second
  // to right. A pose product depends on the order of its factors, so exchanging these two
  // registrations would change the answers without any parse error.
  sub->add_option("left", compose->left, "the pose X,Y,Z,A,B,C that RIGHT is given in")->required();
  sub->add_option("right", compose->right, "the pose X,Y,Z,A,B,C relative to LEFT")->required();
  sub->footer("Example:\n  vantrel compose 500,100,800,90,0,180 0,0,150,0,0,0");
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
  // Unlike --pose above, the list is not marked required. A command line without it still parses,
  // and inputGiven tells RunTransformPoints that no file was named.
  AddFileOption(sub, "--input", transform->input, transform->inputGiven,
                "one point per line of FILE (- for standard input): x,y,z, optionally after a label; an optional "
                "header line");
  AddFileOption(sub, "--output", transform->output, transform->outputGiven,
                "write the points to FILE (default standard output)");
  AddJobsOption(sub, transform->jobs);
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
  // Row by row means that the translation sits in every fourth number of the first three rows. The
  // footer's matrix has the rows 0,-1,0,1 and 1,0,0,2 and 0,0,1,3 and 0,0,0,1: a translation of
  // 1,2,3 with a turn of 90 degrees about Z. Entering it column by column would put 1,2,3 in the
  // last row.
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

// Registers the calibration from two lists that belong together, one robot pose and one camera
// view per line. The views are taken per pose, so the lines of both files must be in the same
// order; a shifted line would pair a view with the wrong pose.
void AddHandEyeCommand(CLI::App& app, const CommonOptions& options) {
  auto arguments = std::make_shared<HandEyeOptions>();
  CLI::App* sub = app.add_subcommand(
      "hand-eye", "where a camera sits on the flange or in the cell, and its target, from poses and views");
  sub->fallthrough();
  // AddFileOption returns the option it made, which allows required() to be chained. With this
  // list, the camera list and --mount all required, the callback runs only when the three are on
  // the command line.
  AddFileOption(sub, "--robot", arguments->robot, arguments->robotGiven,
                "CSV (- for standard input): an optional header line, then one robot pose X,Y,Z,A,B,C per line "
                "(flange in base)")
      ->required();
  AddFileOption(sub, "--camera", arguments->camera, arguments->cameraGiven,
                "CSV: an optional header line, then the camera's view of the target per pose (target in camera), "
                "in --form")
      ->required();
  sub->add_option("--mount", arguments->mount,
                  "hand: the camera on the flange (gives camera in flange, target in base); fixed: the camera "
                  "fixed, the target on the flange (camera in base, target in flange)")
      ->required()
      ->type_name("hand|fixed");
  sub->add_option("--form", arguments->form,
                  "of the views: rotation-vector (x,y,z,rx,ry,rz, radians; default), quaternion (x,y,z,w,qx,qy,qz) "
                  "or matrix (16 numbers row by row)")
      ->type_name("FORM");
  sub->add_flag("--world", arguments->world, "AX = ZB: camera and target from one simultaneous start");
  // Only the translations of the views are scaled, not their rotations. With 1000, a target seen
  // 0.25 metres away becomes 250 in the millimetres of the robot poses. Leaving the units
  // different would mix lengths in one equation.
  sub->add_option("--scale", arguments->scale,
                  "multiplies the views' translations into the poses' unit (1000: metres against millimetres); "
                  "above 0, at most 1e12")
      ->type_name("S");
  sub->add_option("--axis-value", arguments->axisValue,
                  "with rotations about parallel axes only: the camera's coordinate along that axis (otherwise "
                  "not used, with a warning)")
      ->type_name("V");
  // For this option and the two outlier limits below, 0 and absence mean the same, so none of them
  // needs a flag that records its presence.
  sub->add_option("--rotation-weight", arguments->rotationWeight,
                  "length per radian weighting rotation residuals; 0 or not given: the root mean square "
                  "camera-to-target distance")
      ->type_name("W");
  sub->add_option("--outlier-length", arguments->outlierLength,
                  "reject poses whose length residual exceeds L; 0 or not given: no rejection")
      ->type_name("L");
  sub->add_option("--outlier-degrees", arguments->outlierDegrees,
                  "reject poses whose rotation residual exceeds D degrees; 0 or not given: no rejection")
      ->type_name("D");
  AddFileOption(sub, "--svg", arguments->svg, arguments->svgGiven, "draw the residuals per pose into FILE");
  sub->footer(
      "Example:\n"
      "  vantrel hand-eye --robot examples/hand_eye_robot.csv --camera examples/hand_eye_camera.csv --mount hand "
      "--scale 1000");
  sub->callback([arguments, &options] { RunHandEye(*arguments, options); });
}

// Registers convert, interpolate and mean, each with an argument struct of its own. As with the
// pose algebra commands, sub is moved on from one to the next, so the options of a block must be
// added before it is reassigned.
void AddRotationFormCommands(CLI::App& app, const CommonOptions& options) {
  auto convert = std::make_shared<ConvertOptions>();
  CLI::App* sub = app.add_subcommand("convert", "poses from one rotation form to another");
  sub->fallthrough();
  sub->add_option("--from", convert->from, "the form of the input: pose, matrix, quaternion, quaternion-xyzw, "
                                           "rotation-vector, euler-SEQ, euler-SEQ-rad")
      ->required()
      ->type_name("FORM");
  // The forms follow one another in the order given. With pose,matrix each input pose yields its
  // six numbers first and then the sixteen of the matrix.
  sub->add_option("--to", convert->to,
                  "the form of the output; several forms separated by commas write each pose in each of them, one "
                  "after another")
      ->required()
      ->type_name("FORM[,FORM...]");
  // The whole pose arrives as one text with its commas, because CLI11 splits a value only where a
  // delimiter has been set. How many numbers it must hold depends on --from, so it cannot be
  // checked while the options are still being read. The flag lets RunConvert tell a single pose
  // from a list.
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
  AddJobsOption(sub, convert->jobs);
  sub->footer("Examples:\n  vantrel convert --from pose --to quaternion 1,2,3,90,0,0\n"
              "  vantrel convert --from euler-zyx-rad --to matrix --input poses.csv");
  sub->callback([convert, &options] { RunConvert(*convert, options); });

  auto interpolate = std::make_shared<InterpolateOptions>();
  sub = app.add_subcommand("interpolate", "the poses between two poses: the position linearly, the rotation along "
                                          "the shortest great arc");
  sub->fallthrough();
  sub->add_option("start", interpolate->start, "the pose A (fraction 0)")->required();
  sub->add_option("end", interpolate->end, "the pose B (fraction 1)")->required();
  // N counts the intervals, not the poses. The footer's example with 4 gives five poses at the
  // fractions 0, 0.25, 0.5, 0.75 and 1, so X runs 0, 25, 50, 75, 100. The number is passed on as
  // text here, while --jobs is parsed in its setter.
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
  // Changes how many numbers a line holds: in the default form pose, six without the flag and
  // seven with it, the last being the weight. The flag applies to the whole file, so weighted and
  // unweighted lines cannot be mixed.
  sub->add_flag("--weighted", mean->weighted, "each line ends with the pose's weight (not negative)");
  sub->footer("Example:\n  vantrel mean --input taught.csv");
  sub->callback([mean, &options] { RunMean(*mean, options); });
}

// Collects a start (--from or --from-axes), a goal (--to, --to-axes or --program) and the limits
// of the check. The parser does not rule out combinations; the given flags go to RunCheckMove with
// the texts, where the choice between them is made.
void AddCheckMoveCommand(CLI::App& app, const CommonOptions& options) {
  auto a = std::make_shared<CheckMoveOptions>();
  CLI::App* sub =
      app.add_subcommand("check-move", "check a linear or axis move, or a program of moves, before the robot runs it");
  sub->fallthrough();
  sub->add_option("arm", a->armPath, "the arm's JSON file (- for standard input)")->required();
  // Five fields come in pairs of text and given flag; this helper serves the four that are not
  // files. Its result refers to the fields of the struct, which the callback at the end keeps
  // alive, and not to this lambda's own parameters.
  auto flagged = [](std::string& text, bool& given) {
    return [&text, &given](const std::string& value) {
      text = value;
      given = true;
    };
  };
  sub->add_option_function<std::string>("--from", flagged(a->from, a->fromGiven), "start at the tool pose X,Y,Z,A,B,C")
      ->type_name("POSE");
  // Kept as text, whereas axis-angles converts its --configuration in the setter. It applies to
  // --from only: a start given as axes already fixes the configuration.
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
  sub->add_flag("--linear", a->linear, "a linear move: the tool point along the line (the default)");
  sub->add_flag("--axis", a->axis, "an axis move: every axis in proportion");
  AddFileOption(sub, "--program", a->program, a->programGiven,
                "check the moves of FILE in order, each from where the one before ended: per line "
                "LABEL,linear|axis,pose|axes and six numbers; an optional header line");
  // The step and the step angle bound the same sampling, so the stricter one decides. At the
  // defaults a straight move of 100 mm needs at least 100 intervals, and a turn of 90 degrees on
  // the spot needs at least 90 although the tool point does not travel.
  sub->add_option("--step", a->step, "the largest tool travel between samples (default 1)")->type_name("MM");
  sub->add_option("--step-angle", a->stepAngle, "the largest tool turn between samples, degrees (default 1)")
      ->type_name("DEG");
  // The absolute value makes the limit work on both sides of zero: at the default 0.1, an A5 of
  // 0.05 and one of -0.05 both fail. For this and the next two thresholds 0 turns the test off, so
  // it is not the strictest setting.
  sub->add_option("--wrist-threshold", a->wristThreshold, "fail where |A5| comes nearer to 0 (default 0.1; 0 off)")
      ->type_name("DEG");
  sub->add_option("--elbow-threshold", a->elbowThreshold,
                  "fail where A3 comes nearer to the stretched or folded elbow (default 0.1; 0 off)")
      ->type_name("DEG");
  sub->add_option("--shoulder-threshold", a->shoulderThreshold,
                  "fail where the wrist point comes nearer to axis 1 (default 1; 0 off)")
      ->type_name("MM");
  // The allowance grows with the step, so a finer sampling does not loosen the test. At the
  // default 10, a step of 1 mm allows 10 degrees of axis travel by this measure and a step of 0.5
  // mm allows 5.
  sub->add_option("--jump-per-mm", a->jumpPerMm, "linear moves: axis degrees allowed per mm of a step (default 10)")
      ->type_name("DEG");
  sub->add_option("--jump-per-degree", a->jumpPerDegree,
                  "linear moves: axis degrees allowed per degree of tool turn in a step (default 10)")
      ->type_name("DEG");
  // The tiny default leaves room for rounding only. With a limit of 120 degrees, 120.0000000005
  // still passes and 120.001 does not.
  sub->add_option("--limit-tolerance", a->limitTolerance, "how far an axis may pass its limit, degrees (default 1e-9)")
      ->type_name("DEG");
  // The field has the same negative sense as the option: false, its initial value, means that the
  // configuration is checked. Code that reads it has to negate it.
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
