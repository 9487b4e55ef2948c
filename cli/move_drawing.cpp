/*
 * Builds one SVG text with six stacked panels, one per axis, in which the moves share the page
 * width equally. For each panel PanelRange first settles the value range, then two lambdas map
 * values and move fractions to page coordinates. Frame, limits, curves and failure marks are
 * appended in that order, so later ones paint over earlier ones. Axis numbers run from 1 to 6: the
 * limits are indexed with them directly, the sampled values with the number less one.
 */
#include "cli/move_drawing.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "cli/svg_drawing.h"

namespace vantrel {
namespace cli {

namespace {

constexpr double kWidth = 760.0;
constexpr double kLeft = 70.0;
constexpr double kRight = 20.0;
constexpr double kTop = 50.0;
constexpr double kPanel = 110.0;
constexpr double kGap = 18.0;

// The value range a panel shows: the limits where finite, widened to the
// values drawn.
void PanelRange(const std::vector<DrawnMove>& moves, const ArmGeometry& geometry, int axis, double* low, double* high) {
  *low = std::isfinite(geometry.lowerLimits[axis]) ? geometry.lowerLimits[axis] : HUGE_VAL;
  *high = std::isfinite(geometry.upperLimits[axis]) ? geometry.upperLimits[axis] : -HUGE_VAL;
  for (const DrawnMove& drawn : moves) {
    for (const operations::AxisValues& axes : drawn.move->axes) {
      const double v = axes[static_cast<std::size_t>(axis - 1)];
      if (!std::isfinite(v)) continue;
      *low = std::min(*low, v);
      *high = std::max(*high, v);
    }
  }
  // Without finite samples, a missing limit leaves low at +infinity or high at -infinity. The
  // range is then empty and the panel falls back to -180 to 180.
  if (!(*low <= *high)) {
    *low = -180.0;
    *high = 180.0;
  }
  // Limits of -170 and 170 give a margin of 17. An axis resting at 30 without limits gets 29 to 31
  // instead of a range of zero, by which y below would divide.
  const double margin = std::max(1.0, 0.05 * (*high - *low));
  *low -= margin;
  *high += margin;
}

}  // namespace

std::string MoveDrawing(const std::string& title, const std::vector<DrawnMove>& moves, const ArmGeometry& geometry,
                        const std::string& failure) {
  const double plotWidth = kWidth - kLeft - kRight;
  // 50 + 6 * 128 + 30 = 848; the last 30 leave room for the caption under the sixth panel.
  const double height = kTop + 6 * (kPanel + kGap) + 30.0;
  const double count = static_cast<double>(std::max<std::size_t>(1, moves.size()));
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << kWidth << ' ' << height << "\" font-family=\"sans-serif\" font-size=\"11\">\n"
      << kSvgWhiteBackground
      << "<text x=\"" << kLeft << "\" y=\"20\" font-size=\"14\">" << SvgEscaped(title) << "</text>\n";
  // The verdict line follows `failure` alone, not the `passes` of the moves, so the caller has to
  // keep the two in step.
  if (!failure.empty()) {
    svg << "<text x=\"" << kLeft << "\" y=\"38\" fill=\"#c62828\">" << SvgEscaped(failure) << "</text>\n";
  } else {
    svg << "<text x=\"" << kLeft << "\" y=\"38\" fill=\"#2e7d32\">passes</text>\n";
  }
  for (int axis = 1; axis <= 6; ++axis) {
    const double top = kTop + (axis - 1) * (kPanel + kGap);
    double low = 0.0;
    double high = 0.0;
    PanelRange(moves, geometry, axis, &low, &high);
    // SVG y grows downwards, so `high` lands on the top edge of the panel and `low` on the bottom
    // edge.
    auto y = [&](double v) { return top + kPanel * (high - v) / (high - low); };
    // With two moves, the middle of the second is at 70 + 670 * 1.5 / 2 = 572.5.
    auto x = [&](std::size_t move, double fraction) {
      return kLeft + plotWidth * (static_cast<double>(move) + fraction) / count;
    };
    svg << "<rect x=\"" << kLeft << "\" y=\"" << top << "\" width=\"" << plotWidth << "\" height=\"" << kPanel
        << "\" fill=\"none\" stroke=\"#999\"/>\n"
        << "<text x=\"8\" y=\"" << SvgNumber(top + kPanel / 2) << "\">A" << axis << " (°)</text>\n";
    const double limits[2] = {geometry.lowerLimits[axis], geometry.upperLimits[axis]};
    for (double limit : limits) {
      if (!std::isfinite(limit)) continue;
      svg << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotWidth << "\" y1=\"" << SvgNumber(y(limit)) << "\" y2=\""
          << SvgNumber(y(limit)) << "\" stroke=\"#c62828\" stroke-dasharray=\"5,4\"/>\n"
          << "<text x=\"" << kLeft - 4 << "\" y=\"" << SvgNumber(y(limit) + 4) << "\" text-anchor=\"end\">"
          << SvgNumber(limit) << "</text>\n";
    }
    for (std::size_t m = 0; m < moves.size(); ++m) {
      const operations::MoveResult& move = *moves[m].move;
      std::ostringstream points;
      // True while `points` holds samples that are not yet written as a polyline.
      bool open = false;
      // Needs a row in `axes` for every entry of `fractions`.
      for (std::size_t n = 0; n < move.fractions.size(); ++n) {
        const double v = move.axes[n][static_cast<std::size_t>(axis - 1)];
        if (!std::isfinite(v)) {
          // A sample that is not finite ends the polyline, so the curve shows a gap there rather
          // than a line drawn across it.
          if (open) svg << "<polyline fill=\"none\" stroke=\"#1565c0\" points=\"" << points.str() << "\"/>\n";
          points.str("");
          open = false;
          continue;
        }
        points << SvgNumber(x(m, move.fractions[n])) << ',' << SvgNumber(y(v)) << ' ';
        open = true;
      }
      if (open) svg << "<polyline fill=\"none\" stroke=\"#1565c0\" points=\"" << points.str() << "\"/>\n";
      if (axis == 6 && moves.size() > 1) {
        svg << "<text x=\"" << SvgNumber(x(m, 0.5)) << "\" y=\"" << SvgNumber(top + kPanel + 14)
            << "\" text-anchor=\"middle\">" << SvgEscaped(moves[m].label) << "</text>\n";
      }
      // The last row of `axes` is taken as the failing sample, while its place along the page
      // comes from `move.fraction`.
      if (!move.passes && !move.fractions.empty()) {
        const double v = move.axes.back()[static_cast<std::size_t>(axis - 1)];
        const double at = x(m, move.fraction);
        svg << "<line x1=\"" << SvgNumber(at) << "\" x2=\"" << SvgNumber(at) << "\" y1=\"" << top << "\" y2=\""
            << top + kPanel << "\" stroke=\"#c62828\"/>\n";
        // The vertical line appears in all six panels; the dot needs a finite value and is larger
        // on the axis the result names.
        if (std::isfinite(v)) {
          const bool culprit = move.axis == axis;
          svg << "<circle cx=\"" << SvgNumber(at) << "\" cy=\"" << SvgNumber(y(v)) << "\" r=\"" << (culprit ? 5 : 3)
              << "\" fill=\"#c62828\"/>\n";
        }
      }
    }
  }
  svg << "<text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << height - 8
      << "\" text-anchor=\"middle\">fraction of the move</text>\n</svg>\n";
  return svg.str();
}

}  // namespace cli
}  // namespace vantrel
