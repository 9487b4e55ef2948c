/*
 * Builds an isometric picture as SVG text and writes it to a file. The drawing calls only record
 * marks, legend lines and captions; nothing is projected before Svg(), because the scale depends
 * on all the marks together. Svg() first finds the extent of the finite points, then writes the
 * title, legend, scale bar and triad, and last the marks in layers. CheckDrawingPath belongs
 * before WriteSvgFile, which checks nothing about the path itself.
 */
#include "cli/svg_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cli/command_errors.h"
#include "cli/input_reader.h"
#include "cli/output_file.h"
#include "cli/shown_text.h"

namespace vantrel {
namespace cli {

// The extern declarations in the header give these constants external linkage; without them a
// const at namespace scope would be local to this file.
const char* const kSvgDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const char* const kSvgWhiteBackground = "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";

std::string SvgNumber(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// Goes byte by byte, which cannot damage a multi-byte character, as all its bytes are 0x80 or
// above. Double quotes are escaped too, so the result also fits an attribute in double quotes.
std::string SvgEscaped(const std::string& text) {
  std::string out;
  for (char c : ValidUtf8(text)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string SvgTag(double width, double height) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + SvgNumber(width) + "\" height=\"" + SvgNumber(height) +
         "\" viewBox=\"0 0 " + SvgNumber(width) + " " + SvgNumber(height) + "\" font-family=\"sans-serif\">\n";
}

// Svg() joins the same pieces itself, as it puts its <defs> between the tag and the background.
std::string SvgPageStart(double width, double height) {
  return kSvgDeclaration + SvgTag(width, height) + kSvgWhiteBackground;
}

namespace {

constexpr double kPageWidth = 800.0;
constexpr double kPageHeight = 600.0;
// Kept free below the drawing; the scale bar with its text lies in this strip.
constexpr double kMargin = 60.0;
// Labels run to the side of their point, so the sides keep more room.
constexpr double kSideMargin = 140.0;
// The height of one legend or caption line. The top of the drawing area and the text positions
// both count on it.
constexpr double kLegendHeight = 22.0;
// cos 30° and sin 30° of the isometric view.
constexpr double kCos30 = 0.8660254037844386;
constexpr double kSin30 = 0.5;

struct Flat {
  double u, v;  // page direction: u to the right, v downwards
};

// Point is indexed from 1. A unit step in x gives (0.87, 0.5), in y (-0.87, 0.5) and in z (0, -1),
// which is up because v grows downwards.
Flat Project(const Point& p) { return Flat{(p[1] - p[2]) * kCos30, (p[1] + p[2]) * kSin30 - p[3]}; }

}  // namespace

IsometricDrawing::IsometricDrawing(std::string title) : title_(std::move(title)) {}

void IsometricDrawing::Line(const Point& from, const Point& to, const std::string& colour, double width,
                            bool dashed) {
  marks_.push_back(Mark{Mark::kLine, from, to, colour, "", width, dashed});
}

void IsometricDrawing::Arrow(const Point& from, const Point& to, const std::string& colour,
                             const std::string& label) {
  marks_.push_back(Mark{Mark::kArrow, from, to, colour, label, 2.5, false});
}

// A mark with one point stores it as both ends, so that the extent and the check for finite values
// in Svg() need no special case.
void IsometricDrawing::Marker(const Point& at, const std::string& colour, const std::string& label) {
  marks_.push_back(Mark{Mark::kMarker, at, at, colour, label, 0.0, false});
}

void IsometricDrawing::Text(const Point& at, const std::string& colour, const std::string& text) {
  marks_.push_back(Mark{Mark::kText, at, at, colour, text, 0.0, false});
}

// The point to keep away from is stored as the mark's second end. It therefore counts in the
// extent, and the text is left out if that point is not finite.
void IsometricDrawing::TextAwayFrom(const Point& at, const Point& awayFrom, const std::string& colour,
                                    const std::string& text) {
  marks_.push_back(Mark{Mark::kTextAway, at, awayFrom, colour, text, 0.0, false});
}

void IsometricDrawing::Ring(const Point& at, const std::string& colour) {
  marks_.push_back(Mark{Mark::kRing, at, at, colour, "", 0.0, false});
}

void IsometricDrawing::Legend(const std::string& colour, const std::string& text) {
  legend_.emplace_back(colour, text);
}

void IsometricDrawing::Caption(const std::string& colour, const std::string& text) {
  captions_.emplace_back(colour, text);
}

std::string IsometricDrawing::Svg() const {
  // Fit the projected extent into the page below the title and the legend.
  double minU = 0.0, maxU = 0.0, minV = 0.0, maxV = 0.0;
  // The first finite point sets all four bounds. Starting from the zeros instead would pull the
  // origin into every view and shrink a drawing that lies far from it.
  bool first = true;
  for (const Mark& mark : marks_) {
    for (const Point* p : {&mark.from, &mark.to}) {
      const Flat f = Project(*p);
      // A NaN or infinite point would spoil the scale for all marks. The mark it belongs to is
      // skipped later, when the marks are written.
      if (!std::isfinite(f.u) || !std::isfinite(f.v)) continue;
      if (first) {
        minU = maxU = f.u;
        minV = maxV = f.v;
        first = false;
      }
      minU = std::min(minU, f.u);
      maxU = std::max(maxU, f.u);
      minV = std::min(minV, f.v);
      maxV = std::max(maxV, f.v);
    }
  }
  // With n lines of legend and captions the last baseline is at 34 + 22n and the drawing starts at
  // 60 + 22n, 26 pixels lower.
  const double top = 40.0 + kLegendHeight * static_cast<double>(legend_.size() + captions_.size()) + 20.0;
  const double usableWidth = kPageWidth - 2.0 * kSideMargin;
  const double usableHeight = kPageHeight - top - kMargin;
  const double spanU = maxU - minU;
  const double spanV = maxV - minV;
  double scale = 1.0;
  if (spanU > 0.0 || spanV > 0.0) {
    // One scale for both directions keeps the angles true. 1e300 means that a flat direction sets
    // no limit. Without a legend, spans of 1000 by 100 allow 520 / 1000 = 0.52 and 480 / 100 =
    // 4.8, so 0.52 is taken. If all points coincide, the scale stays 1.
    scale = std::min(spanU > 0.0 ? usableWidth / spanU : 1e300, spanV > 0.0 ? usableHeight / spanV : 1e300);
  }
  const double centreU = 0.5 * (minU + maxU);
  const double centreV = 0.5 * (minV + maxV);
  // The middle of the extent lands in the middle of the usable area, at (400, 300) when there is
  // no legend or caption.
  auto pageX = [&](const Point& p) { return kPageWidth / 2.0 + (Project(p).u - centreU) * scale; };
  auto pageY = [&](const Point& p) { return top + usableHeight / 2.0 + (Project(p).v - centreV) * scale; };

  std::string svg;
  svg += kSvgDeclaration;
  svg += SvgTag(kPageWidth, kPageHeight);
  svg += "<defs>\n";
  // Shared by the arrows and the triad: context-stroke takes the colour of the line that uses the
  // head, and the head's size grows with the line's stroke width.
  svg += "  <marker id=\"head\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" markerWidth=\"7\" markerHeight=\"7\" "
         "orient=\"auto-start-reverse\"><path d=\"M 0 0 L 10 5 L 0 10 z\" fill=\"context-stroke\"/></marker>\n";
  svg += "</defs>\n";
  svg += kSvgWhiteBackground;
  svg += "<text x=\"20\" y=\"30\" font-size=\"18\" font-weight=\"bold\">" + SvgEscaped(title_) + "</text>\n";
  double legendY = 40.0 + kLegendHeight - 6.0;
  for (const auto& entry : legend_) {
    svg += "<rect x=\"20\" y=\"" + SvgNumber(legendY - 10.0) + "\" width=\"12\" height=\"12\" fill=\"" + entry.first +
           "\"/>\n";
    svg += "<text x=\"40\" y=\"" + SvgNumber(legendY) + "\" font-size=\"13\">" + SvgEscaped(entry.second) + "</text>\n";
    legendY += kLegendHeight;
  }
  for (const auto& entry : captions_) {
    svg += "<text x=\"20\" y=\"" + SvgNumber(legendY) + "\" font-size=\"13\" fill=\"" + entry.first + "\">" +
           SvgEscaped(entry.second) + "</text>\n";
    legendY += kLegendHeight;
  }

  // The scale bar: a round length (1, 2 or 5 times a power of ten) near 120 pixels.
  if (std::isfinite(scale) && scale > 0.0) {
    // Takes the largest round length that fits in 120 pixels. At a scale of 0.52, 120 pixels are
    // about 231 units, the power is 100 and the length 200, drawn 104 pixels long.
    const double wanted = 120.0 / scale;
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    double length = power;
    for (double factor : {2.0, 5.0, 10.0}) {
      if (factor * power <= wanted) length = factor * power;
    }
    const double pixels = length * scale;
    const double right = kPageWidth - 20.0, baseline = kPageHeight - 24.0;
    svg += "<path d=\"M " + SvgNumber(right - pixels) + " " + SvgNumber(baseline - 5.0) + " V " + SvgNumber(baseline) +
           " H " + SvgNumber(right) + " V " + SvgNumber(baseline - 5.0) + "\" fill=\"none\" stroke=\"#333\" "
           "stroke-width=\"1.5\"/>\n";
    char text[64];
    std::snprintf(text, sizeof text, "%g", length);
    svg += "<text x=\"" + SvgNumber(right) + "\" y=\"" + SvgNumber(baseline + 16.0) +
           "\" font-size=\"12\" text-anchor=\"end\" fill=\"#333\">scale: " + text +
           " (unit of the input)</text>\n";
  }

  // A small triad in the lower left corner shows the directions of x, y, z.
  const double triadX = 50.0, triadY = kPageHeight - 40.0, triadLength = 28.0;
  const char* names[3] = {"x", "y", "z"};
  const Point units[3] = {Point(1, 0, 0), Point(0, 1, 0), Point(0, 0, 1)};
  for (int i = 0; i < 3; ++i) {
    // Uses the same projection as the marks but not their scale, so the triad keeps its size
    // whatever the input.
    const Flat f = Project(units[i]);
    const double endX = triadX + f.u * triadLength, endY = triadY + f.v * triadLength;
    svg += "<line x1=\"" + SvgNumber(triadX) + "\" y1=\"" + SvgNumber(triadY) + "\" x2=\"" + SvgNumber(endX) + "\" y2=\"" +
           SvgNumber(endY) + "\" stroke=\"#777\" stroke-width=\"1.5\" marker-end=\"url(#head)\"/>\n";
    svg += "<text x=\"" + SvgNumber(endX + f.u * 10.0 - 4.0) + "\" y=\"" + SvgNumber(endY + f.v * 10.0 + 4.0) +
           "\" font-size=\"12\" fill=\"#777\">" + names[i] + "</text>\n";
  }

  // Labels already placed, as boxes; a new label moves down until it is clear.
  struct Box {
    double left, top, right, bottom;
  };
  std::vector<Box> placed;
  // Returns the baseline at which the label is clear of those placed before; x stays as it is. The
  // width is an estimate from the number of bytes, so text beyond ASCII reserves more room than it
  // needs. Earlier labels keep their place, which makes the order of the calls matter.
  auto place = [&placed](double x, double y, double fontSize, const std::string& text, const char* anchor) {
    const double width = 0.6 * fontSize * static_cast<double>(text.size());
    const double left = std::string(anchor) == "end" ? x - width : std::string(anchor) == "middle" ? x - width / 2 : x;
    for (int attempt = 0; attempt < 40; ++attempt) {
      const Box box{left, y - fontSize, left + width, y + 2.0};
      bool clear = true;
      for (const Box& other : placed) {
        if (box.left < other.right && other.left < box.right && box.top < other.bottom && other.top < box.bottom) {
          clear = false;
          break;
        }
      }
      if (clear) {
        placed.push_back(box);
        return y;
      }
      // The step equals the height of a box, so two equal labels at y = 100 in size 12 end up at
      // 100 and 114, with boxes that just touch. After 40 attempts the last position is returned
      // without being recorded.
      y += fontSize + 2.0;
    }
    return y;
  };

  // Lines first, then markers and labels, then rings over the markers.
  auto layer = [](Mark::Kind kind) {
    return kind == Mark::kLine || kind == Mark::kArrow ? 0 : kind == Mark::kRing ? 2 : 1;
  };
  for (int pass = 0; pass < 3; ++pass) {
    for (const Mark& mark : marks_) {
      if (layer(mark.kind) != pass) continue;
      const double x1 = pageX(mark.from), y1 = pageY(mark.from);
      const double x2 = pageX(mark.to), y2 = pageY(mark.to);
      if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) continue;
      switch (mark.kind) {
        case Mark::kLine:
        case Mark::kArrow:
          svg += "<line x1=\"" + SvgNumber(x1) + "\" y1=\"" + SvgNumber(y1) + "\" x2=\"" + SvgNumber(x2) + "\" y2=\"" +
                 SvgNumber(y2) + "\" stroke=\"" + mark.colour + "\" stroke-width=\"" + SvgNumber(mark.width) + "\"" +
                 (mark.dashed ? " stroke-dasharray=\"6 4\"" : "") +
                 (mark.kind == Mark::kArrow ? " marker-end=\"url(#head)\"" : "") + "/>\n";
          if (!mark.text.empty()) {
            // The label sits just beyond the tip, in the direction of the line.
            const double length = std::hypot(x2 - x1, y2 - y1);
            // An arrow without length on the page, such as one along the line of sight, has no
            // direction; its label then goes above the tip.
            const double du = length > 0.0 ? (x2 - x1) / length : 0.0;
            const double dv = length > 0.0 ? (y2 - y1) / length : -1.0;
            const double y = place(x2 + du * 16.0, y2 + dv * 16.0 + 5.0, 15.0, mark.text, "middle");
            svg += "<text x=\"" + SvgNumber(x2 + du * 16.0) + "\" y=\"" + SvgNumber(y) +
                   "\" font-size=\"15\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"" + mark.colour + "\">" +
                   SvgEscaped(mark.text) + "</text>\n";
          }
          break;
        case Mark::kMarker:
          svg += "<circle cx=\"" + SvgNumber(x1) + "\" cy=\"" + SvgNumber(y1) + "\" r=\"5\" fill=\"" + mark.colour +
                 "\" stroke=\"black\" stroke-width=\"0.8\"/>\n";
          if (!mark.text.empty()) {
            const double y = place(x1 + 8.0, y1 + 16.0, 13.0, mark.text, "start");
            svg += "<text x=\"" + SvgNumber(x1 + 8.0) + "\" y=\"" + SvgNumber(y) + "\" font-size=\"13\">" +
                   SvgEscaped(mark.text) + "</text>\n";
          }
          break;
        case Mark::kRing:
          svg += "<circle cx=\"" + SvgNumber(x1) + "\" cy=\"" + SvgNumber(y1) + "\" r=\"9\" fill=\"none\" stroke=\"" +
                 mark.colour + "\" stroke-width=\"2.5\"/>\n";
          break;
        case Mark::kTextAway: {
          const double length = std::hypot(x1 - x2, y1 - y2);
          // The unit vector on the page from the other point to this one; if both coincide, the
          // text goes to the right. Text on the left is anchored at its end so that it grows away:
          // for a point at (100, 100) and the other at (130, 100), it ends at x = 86.
          const double du = length > 0.0 ? (x1 - x2) / length : 1.0;
          const double dv = length > 0.0 ? (y1 - y2) / length : 0.0;
          const char* anchor = du < 0.0 ? "end" : "start";
          const double y = place(x1 + du * 14.0, y1 + dv * 14.0 + 4.0, 12.0, mark.text, anchor);
          svg += "<text x=\"" + SvgNumber(x1 + du * 14.0) + "\" y=\"" + SvgNumber(y) +
                 "\" font-size=\"12\" text-anchor=\"" + anchor + "\" fill=\"" + mark.colour +
                 "\">" + SvgEscaped(mark.text) + "</text>\n";
          break;
        }
        case Mark::kText:
          svg += "<text x=\"" + SvgNumber(x1 + 6.0) + "\" y=\"" + SvgNumber(place(x1 + 6.0, y1 - 6.0, 12.0, mark.text, "start")) +
                 "\" font-size=\"12\" fill=\"" +
                 mark.colour + "\">" + SvgEscaped(mark.text) + "</text>\n";
          break;
      }
    }
  }
  svg += "</svg>\n";
  return svg;
}

void CheckDrawingPath(const std::string& path, const std::vector<std::string>& inputs) {
  if (path.empty()) throw InputError("--svg: the file name is empty");
  // Tested before the general case of a leading '-', so that a lone dash gets its own message.
  if (path == "-") throw InputError("--svg: the drawing is written to a file, not to standard output; name a file");
  if (path[0] == '-') throw InputError("--svg: '" + path + "' is not a file name (an option follows --svg?)");
  for (const std::string& input : inputs) {
    if (SameFile(path, input)) throw InputError("--svg: " + path + " is an input file; name another file");
  }
}

void WriteSvgFile(const std::string& path, const std::string& svg) {
  OutputFile out(path);
  out.Write(svg.data(), svg.size());
  // Closed explicitly, so that an exception from closing can still reach the caller.
  out.Close();
}

}  // namespace cli
}  // namespace vantrel
