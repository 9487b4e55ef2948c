/*
 * Declares the hand-eye subcommand and ties its options to one HandEyeOptions object. Parsing
 * fills that object, and the callback then hands it to RunHandEye together with the options common
 * to the commands. The values are kept mostly as text, so their meaning is settled after parsing
 * and not here.
 */
#include <memory>

#include "cli/command.h"
#include "cli/file_option.h"
#include "cli/hand_eye_command.h"

namespace vantrel {
namespace cli {

void AddHandEyeCommand(CLI::App& app, const OutputOptions& options) {
  auto arguments = std::make_shared<HandEyeOptions>();
  CLI::App* sub = app.add_subcommand(
      "hand-eye", "where a camera sits on the flange or in the cell, and its target, from poses and views");
  // Options this subcommand does not know pass up to the application, so --json may also follow
  // the command's name.
  sub->fallthrough();
  AddFileOption(sub, "--robot", arguments->robot, arguments->robotGiven,
                "CSV (- for standard input): an optional header line, then one robot pose X,Y,Z,A,B,C per line "
                "(flange in base)")
      ->required();
  AddFileOption(sub, "--camera", arguments->camera, arguments->cameraGiven,
                "CSV: an optional header line, then the camera's view of the target per pose (target in camera), "
                "in --form")
      ->required();
  // type_name only changes the help text: the parser insists that --mount is present but accepts
  // any word for it.
  sub->add_option("--mount", arguments->mount,
                  "hand: the camera on the flange (gives camera in flange, target in base); fixed: the camera "
                  "fixed, the target on the flange (camera in base, target in flange)")
      ->required()
      ->type_name("hand|fixed");
  // When the option is absent, the string keeps its initial "rotation-vector" from HandEyeOptions.
  sub->add_option("--form", arguments->form,
                  "of the views: rotation-vector (x,y,z,rx,ry,rz, radians; default), quaternion (x,y,z,w,qx,qy,qz) "
                  "or matrix (16 numbers row by row)")
      ->type_name("FORM");
  sub->add_flag("--world", arguments->world, "AX = ZB: camera and target from one simultaneous start");
  // With 1000, a view's translation of 0.25 counts as 250.
  sub->add_option("--scale", arguments->scale,
                  "multiplies the views' translations into the poses' unit (1000: metres against millimetres)")
      ->type_name("S");
  sub->add_option("--axis-value", arguments->axisValue,
                  "with rotations about parallel axes only: the camera's coordinate along that axis")
      ->type_name("V");
  sub->add_option("--rotation-weight", arguments->rotationWeight,
                  "length per radian weighting rotation residuals (default: the mean camera-to-target distance)")
      ->type_name("W");
  sub->add_option("--outlier-length", arguments->outlierLength, "reject poses whose length residual exceeds L")
      ->type_name("L");
  sub->add_option("--outlier-degrees", arguments->outlierDegrees, "reject poses whose rotation residual exceeds D")
      ->type_name("D");
  AddFileOption(sub, "--svg", arguments->svg, arguments->svgGiven, "draw the residuals per pose into FILE");
  sub->footer(
      "Example:\n"
      "  vantrel hand-eye --robot examples/hand_eye_robot.csv --camera examples/hand_eye_camera.csv --mount hand "
      "--scale 1000");
  // The lambda holds a share of `arguments`, which keeps the option targets alive after this
  // function returns. `options` is captured by reference and must outlive parsing. The int from
  // RunHandEye is not used; main takes the exit status from exceptions and StrictViolation().
  sub->callback([arguments, &options] { RunHandEye(*arguments, options); });
}

}  // namespace cli
}  // namespace vantrel
