#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "cli/command.h"
#include "cli/command_errors.h"
#include "cli/library_messages.h"
#include "cli/number_list.h"
#include "cli/svg_drawing.h"
#include "exports/vantrel.h"
#include "frames/frame.h"
#include "points/three_point_frame.h"

namespace vantrel {
namespace cli {

namespace {

struct BaseArguments {
  std::string origin;
  std::string onXAxis;
  std::string inXYPlane;
  std::string svgPath;
  bool svgGiven = false;
};

// Column `column` of the frame's rotation block: one unit axis of the base.
Point Axis(const Frame& frame, int column) { return Point(frame[1][column], frame[2][column], frame[3][column]); }

std::string Drawing(const Point taught[4], const Pose& base) {
  const Frame baseFrame(base);
  const Point& origin = taught[1];
  // Axes reach past the farthest taught point, so that they read at any scale.
  double length = 1.25 * std::max((taught[2] - origin).Norm(), (taught[3] - origin).Norm());
  if (!(length > 0.0)) length = 1.0;
  IsometricDrawing drawing("Base from three points");
  drawing.Caption("#000000", "base: X " + Fixed(base.X, 4) + "  Y " + Fixed(base.Y, 4) + "  Z " + Fixed(base.Z, 4) +
                                 "  A " + Fixed(base.A, 4) + "  B " + Fixed(base.B, 4) + "  C " + Fixed(base.C, 4));
  drawing.Legend("#d62728", "X axis");
  drawing.Legend("#2ca02c", "Y axis");
  drawing.Legend("#1f77b4", "Z axis");
  drawing.Legend("#444444", "taught points");
  drawing.Line(origin, taught[2], "#999999", 1.2, true);
  drawing.Line(origin, taught[3], "#999999", 1.2, true);
  const char* names[3] = {"X", "Y", "Z"};
  const char* colours[3] = {"#d62728", "#2ca02c", "#1f77b4"};
  for (int i = 0; i < 3; ++i) {
    const Vector tip = origin + Axis(baseFrame, i + 1) * length;
    drawing.Arrow(origin, Point(tip), colours[i], names[i]);
  }
  drawing.Marker(origin, "#444444", "origin");
  drawing.Marker(taught[2], "#444444", "on X");
  drawing.Marker(taught[3], "#444444", "in XY");
  return drawing.Svg();
}

void RunBaseFromPoints(const BaseArguments& arguments, const OutputOptions& options) {
  if (arguments.svgGiven) CheckDrawingPath(arguments.svgPath, {});
  const Point origin = ParsePosition(arguments.origin, "origin");
  const Point onXAxis = ParsePosition(arguments.onXAxis, "point on X");
  const Point inXYPlane = ParsePosition(arguments.inXYPlane, "point in XY plane");
  if ((onXAxis - origin).Norm() < 1e-30) {
    throw GeometricRefusal("the point on the X axis coincides with the origin: the X axis has no direction");
  }

  Pose base;
  VBInterface(origin[1], origin[2], origin[3], 0.0, 0.0, 0.0, onXAxis[1], onXAxis[2], onXAxis[3], 0.0, 0.0, 0.0,
              inXYPlane[1], inXYPlane[2], inXYPlane[3], 0.0, 0.0, 0.0, &base.X, &base.Y, &base.Z, &base.A, &base.B,
              &base.C);

  // The export does not say whether the Y axis had to come from a coordinate
  // axis; the same construction with the same tolerance does. Its reports
  // repeat those of the export and are dropped.
  const Point taught[4] = {Point(), origin, onXAxis, inXYPlane};
  int degenerate = 0;
  {
    SilencedReports silenced;
    Pose unused;
    degenerate = FrameFromThreePoints(taught, 1.0, &unused);
  }
  const Frame baseFrame(base);

  if (degenerate) NoteStrictViolation("the three points do not span a plane");
  if (!arguments.svgPath.empty()) WriteSvgFile(arguments.svgPath, Drawing(taught, base));

  const char* note = "the three points do not span a plane; the Y axis was taken from a coordinate axis";
  if (options.json) {
    Json document{{"command", "base-from-points"},
                  {"origin", PointJson(origin)},
                  {"onXAxis", PointJson(onXAxis)},
                  {"inXYPlane", PointJson(inXYPlane)},
                  {"base", PoseJson(base)},
                  {"axes", Json{{"X", PointJson(Axis(baseFrame, 1))},
                                {"Y", PointJson(Axis(baseFrame, 2))},
                                {"Z", PointJson(Axis(baseFrame, 3))}}},
                  {"spansNoPlane", degenerate != 0}};
    std::cout << JsonText(document);
  } else {
    TextTable pose;
    pose.AddRow({"", "X", "Y", "Z", "A", "B", "C"});
    pose.AddPoseRow("base", base, options.precision);
    TextTable axes;
    axes.AddRow({"", "x", "y", "z"});
    axes.AddPointRow("X axis", Axis(baseFrame, 1), options.precision);
    axes.AddPointRow("Y axis", Axis(baseFrame, 2), options.precision);
    axes.AddPointRow("Z axis", Axis(baseFrame, 3), options.precision);
    std::cout << pose.Render() << "\n" << axes.Render();
    if (degenerate) std::cout << "\nnote: " << note << "\n";
  }
}

}  // namespace

void AddBaseFromPointsCommand(CLI::App& app, const OutputOptions& options) {
  auto arguments = std::make_shared<BaseArguments>();
  CLI::App* sub = app.add_subcommand("base-from-points", "measure a base frame from three taught points");
  sub->fallthrough();
  sub->add_option("origin", arguments->origin, "the origin x,y,z (or a taught pose X,Y,Z,A,B,C)")->required();
  sub->add_option("on-x", arguments->onXAxis, "a point on the positive X axis")->required();
  sub->add_option("in-xy", arguments->inXYPlane, "a point in the XY plane on the positive Y side")->required();
  sub->add_option_function<std::string>(
         "--svg",
         [arguments](const std::string& path) {
           arguments->svgPath = path;
           arguments->svgGiven = true;
         },
         "write an isometric drawing of the points and axes to FILE")
      ->type_name("FILE");
  sub->footer(
      "Example:\n"
      "  vantrel base-from-points 10,20,30 10,25,30 0,20,30\n"
      "  vantrel base-from-points 10,20,30 10,25,30 0,20,30 --svg base.svg");
  sub->callback([arguments, &options] { RunBaseFromPoints(*arguments, options); });
}

}  // namespace cli
}  // namespace vantrel
