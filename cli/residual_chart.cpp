/*
 * Draws the chart as one string of SVG text on a canvas of fixed size. A first pass over the bars
 * finds the largest finite value, which sets the vertical scale. A second pass writes each bar
 * with its ring and label, after the axes and tick texts and before the threshold line. SVG paints
 * later elements over earlier ones, so this order keeps the dashed line visible across the bars.
 */
#include "cli/residual_chart.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "cli/output_format.h"
#include "cli/svg_drawing.h"

namespace vantrel {
namespace cli {

namespace {

// The margins leave a plot area 710 wide (800 - 70 - 20) and 290 high (420 - 60 - 70). Tick texts
// use the left margin, title and legend the top one, bar labels the bottom one.
constexpr double kWidth = 800.0;
constexpr double kHeight = 420.0;
constexpr double kLeft = 70.0;
constexpr double kRight = 20.0;
constexpr double kTop = 60.0;
constexpr double kBottom = 70.0;
// Beyond this many bars only every k-th is labelled.
constexpr std::size_t kMostLabels = 40;

// Zero in place of NaN or infinity keeps such a value from becoming the scale, where it would
// spoil the coordinates of the whole chart.
double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace

std::string ResidualChartSvg(const std::string& title, const std::vector<ResidualBar>& bars, double threshold,
                             int precision, const std::string& measurement) {
  double top = Finite(threshold);
  for (const ResidualBar& bar : bars) top = std::max({top, Finite(bar.residual), Finite(bar.leaveOneOut)});
  // If no value is above zero, y would divide by zero or flip the scale.
  if (!(top > 0.0)) top = 1.0;
  // Headroom of a tenth: a largest value of 2 gives a top of 2.2 and y(2) of about 86.4, below the
  // plot's upper edge at 60.
  top *= 1.1;
  const double plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
  const double baseline = kTop + plotHeight;
  const double slot = plotWidth / static_cast<double>(std::max<std::size_t>(bars.size(), 1));
  // Rounds up to hold the limit: 100 bars give 139 / 40 = 3, so 34 labels; rounding down would
  // give 2 and 50 labels.
  const std::size_t labelStep = bars.size() > kMostLabels ? (bars.size() + kMostLabels - 1) / kMostLabels : 1;
  // SVG's y grows downwards: 0 lands on the baseline at 350, top at 60.
  auto y = [&](double value) { return baseline - plotHeight * value / top; };

  std::ostringstream svg;
  svg << SvgTag(kWidth, kHeight) << kSvgWhiteBackground
      << "<text x=\"" << SvgNumber(kLeft) << "\" y=\"24\" font-size=\"16\">" << SvgEscaped(title) << "</text>\n"
      << "<text x=\"" << SvgNumber(kLeft) << "\" y=\"44\" font-size=\"12\" fill=\"#555\">residual length per "
      << SvgEscaped(measurement) << " "
      << "(bars), leave-one-out error (rings), threshold " << SvgEscaped(Fixed(threshold, precision))
      << " (dashed)</text>\n"
      << "<line x1=\"" << SvgNumber(kLeft) << "\" y1=\"" << SvgNumber(baseline) << "\" x2=\"" << SvgNumber(kWidth - kRight)
      << "\" y2=\"" << SvgNumber(baseline) << "\" stroke=\"black\"/>\n"
      << "<line x1=\"" << SvgNumber(kLeft) << "\" y1=\"" << SvgNumber(kTop) << "\" x2=\"" << SvgNumber(kLeft) << "\" y2=\""
      << SvgNumber(baseline) << "\" stroke=\"black\"/>\n";
  for (int tick = 0; tick <= 4; ++tick) {
    const double value = top * tick / 4.0;
    svg << "<text x=\"" << SvgNumber(kLeft - 6.0) << "\" y=\"" << SvgNumber(y(value) + 4.0)
        << "\" font-size=\"11\" text-anchor=\"end\">" << SvgEscaped(Fixed(value, precision)) << "</text>\n";
  }
  for (std::size_t k = 0; k < bars.size(); ++k) {
    const ResidualBar& bar = bars[k];
    const double centre = kLeft + slot * (static_cast<double>(k) + 0.5);
    const double width = std::max(slot * 0.6, 1.0);
    if (std::isfinite(bar.residual)) {
      // The negated comparison makes a bar red when the threshold is NaN; a plain > would make it
      // green.
      const bool beyond = !(bar.residual <= threshold);
      svg << "<rect x=\"" << SvgNumber(centre - width / 2.0) << "\" y=\"" << SvgNumber(y(bar.residual)) << "\" width=\""
          << SvgNumber(width) << "\" height=\"" << SvgNumber(baseline - y(bar.residual)) << "\" fill=\""
          << (beyond ? "#c62828" : "#2e7d32") << "\"><title>" << SvgEscaped(bar.label) << ": "
          << SvgEscaped(Fixed(bar.residual, precision)) << "</title></rect>\n";
    }
    if (std::isfinite(bar.leaveOneOut)) {
      svg << "<circle cx=\"" << SvgNumber(centre) << "\" cy=\"" << SvgNumber(y(bar.leaveOneOut))
          << "\" r=\"4\" fill=\"none\" stroke=\"#1565c0\" stroke-width=\"1.5\"/>\n";
    }
    if (k % labelStep == 0) {
      svg << "<text x=\"" << SvgNumber(centre) << "\" y=\"" << SvgNumber(baseline + 16.0)
          << "\" font-size=\"11\" text-anchor=\"middle\">" << SvgEscaped(bar.label) << "</text>\n";
    }
  }
  if (std::isfinite(threshold)) {
    svg << "<line x1=\"" << SvgNumber(kLeft) << "\" y1=\"" << SvgNumber(y(threshold)) << "\" x2=\""
        << SvgNumber(kWidth - kRight) << "\" y2=\"" << SvgNumber(y(threshold))
        << "\" stroke=\"#c62828\" stroke-dasharray=\"6 4\"/>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace cli
}  // namespace vantrel
