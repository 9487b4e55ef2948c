#pragma once

#include <string>
#include <vector>

#include "points/point.h"

namespace vantrel {
namespace cli {

// An isometric drawing of 3-D points and lines: x runs to the lower right, y to
// the lower left and z up. The view is scaled to fit the page, and a scale bar
// in the lower right corner says the length it shows in the input's unit;
// sizes of marks and text are in page pixels. Labels that would cover one
// another are moved down until they do not.
class IsometricDrawing {
 public:
  explicit IsometricDrawing(std::string title);

  void Line(const Point& from, const Point& to, const std::string& colour, double width, bool dashed = false);
  // A line ending in an arrow head at `to`.
  void Arrow(const Point& from, const Point& to, const std::string& colour, const std::string& label);
  void Marker(const Point& at, const std::string& colour, const std::string& label);
  void Text(const Point& at, const std::string& colour, const std::string& text);
  // Text beside `at` on the side away from `awayFrom`, so that the labels of
  // two close points do not cover each other.
  void TextAwayFrom(const Point& at, const Point& awayFrom, const std::string& colour, const std::string& text);
  // A ring, drawn over the markers, for points that other markers may cover.
  void Ring(const Point& at, const std::string& colour);
  // A line of the legend below the title.
  void Legend(const std::string& colour, const std::string& text);
  // A line of text below the legend, for the result shown in the drawing.
  void Caption(const std::string& colour, const std::string& text);

  std::string Svg() const;

 private:
  struct Mark {
    enum Kind { kLine, kArrow, kMarker, kText, kTextAway, kRing } kind;
    Point from, to;
    std::string colour, text;
    double width;
    bool dashed;
  };
  std::string title_;
  std::vector<Mark> marks_;
  std::vector<std::pair<std::string, std::string>> legend_;
  std::vector<std::pair<std::string, std::string>> captions_;
};

// The pieces every drawing of the tool shares: numbers with two decimals,
// text escaped for XML, and the opening of a page.
std::string SvgNumber(double value);
std::string SvgEscaped(const std::string& text);
// The XML declaration, the <svg> tag and the white background of a page.
std::string SvgPageStart(double width, double height);
// The <svg> tag alone, for a page of the size.
std::string SvgTag(double width, double height);
extern const char* const kSvgDeclaration;
extern const char* const kSvgWhiteBackground;

// Refuses a drawing path that is empty, starts with '-' (a mistyped option,
// "--svg --json") or names one of the input files.
void CheckDrawingPath(const std::string& path, const std::vector<std::string>& inputs);

// Writes the text to the file; WriteError when the file cannot be written.
void WriteSvgFile(const std::string& path, const std::string& svg);

}  // namespace cli
}  // namespace vantrel
