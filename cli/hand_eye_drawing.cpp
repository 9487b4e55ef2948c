/*
 * Builds an SVG page as one string: two bar panels, one above the other, fed by index 0 and index
 * 1 of each residual pair. Each panel scales to its own largest finite value, so bar heights do
 * not compare across panels. Axes, bars and the dashed line are appended in that order because
 * later SVG elements paint over earlier ones, which keeps the line visible across the bars.
 */
#include "cli/hand_eye_drawing.h"

#include <algorithm>
#include <cmath>

#include "cli/output_format.h"
#include "cli/svg_drawing.h"

namespace vantrel {
namespace cli {

namespace {

constexpr double kWidth = 800.0;
constexpr double kHeight = 600.0;
constexpr double kLeft = 90.0;
constexpr double kRight = 30.0;
// With kPanelHeight 200 the panels span 80 to 280 and 340 to 540, which leaves room below each for
// the pose numbers.
constexpr double kPanelTop[2] = {80.0, 340.0};
constexpr double kPanelHeight = 200.0;

std::string TextAt(double x, double y, const std::string& anchor, int size, const std::string& text) {
  return "<text x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" text-anchor=\"" + anchor + "\" font-size=\"" +
         std::to_string(size) + "\">" + SvgEscaped(text) + "</text>\n";
}

}  // namespace

std::string HandEyeResidualDrawing(const std::string& title, const std::vector<std::array<double, 2>>& residuals,
                                   const std::vector<bool>& rejected, double rmsLength, double rmsDegrees,
                                   int precision) {
  const std::size_t count = residuals.size();
  const double plotWidth = kWidth - kLeft - kRight;
  // The plot is 800 - 90 - 30 = 680 wide, so 10 poses get 68 each; without poses the division is
  // skipped.
  const double slot = count > 0 ? plotWidth / static_cast<double>(count) : plotWidth;
  std::string svg = SvgPageStart(kWidth, kHeight);
  svg += TextAt(kWidth / 2.0, 30.0, "middle", 18, title);
  const char* names[2] = {"length residual per pose", "rotation residual per pose (degrees)"};
  const double rms[2] = {rmsLength, rmsDegrees};
  for (int panel = 0; panel < 2; ++panel) {
    double largest = 0.0;
    for (const auto& r : residuals) {
      // One infinite value would turn the scale into 0 and flatten the panel, so only finite ones
      // count.
      if (std::isfinite(r[panel])) largest = std::max(largest, r[panel]);
    }
    if (std::isfinite(rms[panel])) largest = std::max(largest, rms[panel]);
    const double top = kPanelTop[panel];
    const double bottom = top + kPanelHeight;
    // A largest value of 0.5 gives 400 drawing units per unit of residual; 0 would divide by zero,
    // so the bars get no height.
    const double scale = largest > 0.0 ? kPanelHeight / largest : 0.0;
    svg += TextAt(kLeft, top - 12.0, "start", 14, names[panel]);
    svg += "<line x1=\"" + SvgNumber(kLeft) + "\" y1=\"" + SvgNumber(bottom) + "\" x2=\"" + SvgNumber(kWidth - kRight) +
           "\" y2=\"" + SvgNumber(bottom) + "\" stroke=\"black\"/>\n";
    svg += "<line x1=\"" + SvgNumber(kLeft) + "\" y1=\"" + SvgNumber(top) + "\" x2=\"" + SvgNumber(kLeft) + "\" y2=\"" +
           SvgNumber(bottom) + "\" stroke=\"black\"/>\n";
    svg += TextAt(kLeft - 6.0, top + 5.0, "end", 12, Fixed(largest, precision));
    svg += TextAt(kLeft - 6.0, bottom + 4.0, "end", 12, Fixed(0.0, precision));
    for (std::size_t i = 0; i < count; ++i) {
      const double value = std::isfinite(residuals[i][panel]) ? residuals[i][panel] : 0.0;
      const double height = value * scale;
      const double x = kLeft + slot * static_cast<double>(i) + 0.15 * slot;
      // SVG y grows downwards, hence bottom - height. `rejected` is read with the residual's index
      // and needs an entry for each pose.
      svg += "<rect x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(bottom - height) + "\" width=\"" + SvgNumber(0.7 * slot) +
             "\" height=\"" + SvgNumber(height) + "\" fill=\"" + (rejected[i] ? "#aaaaaa" : "#1f77b4") + "\"/>\n";
      // At 60 poses a slot is about 11 wide; beyond that the numbers are dropped.
      if (count <= 60) svg += TextAt(x + 0.35 * slot, bottom + 16.0, "middle", 11, std::to_string(i + 1));
    }
    if (std::isfinite(rms[panel])) {
      const double y = bottom - rms[panel] * scale;
      svg += "<line x1=\"" + SvgNumber(kLeft) + "\" y1=\"" + SvgNumber(y) + "\" x2=\"" + SvgNumber(kWidth - kRight) +
             "\" y2=\"" + SvgNumber(y) + "\" stroke=\"#d62728\" stroke-dasharray=\"6 4\"/>\n";
      svg += TextAt(kWidth - kRight, y - 4.0, "end", 12, "rms " + Fixed(rms[panel], precision));
    }
  }
  svg += TextAt(kWidth / 2.0, kHeight - 10.0, "middle", 12,
                "pose (from 1); grey: rejected as an outlier; red dashed: root mean square over the poses used");
  svg += "</svg>\n";
  return svg;
}

}  // namespace cli
}  // namespace vantrel
