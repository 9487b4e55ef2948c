#include <cstdio>
#include <string>

#include "frames/pose.h"
#include "numeric/matrix.h"
#include "platform/message_sink.h"
#include "points/point.h"
#include "solvers/best_fit.h"

// Reports go to the host's sink; here they are printed on standard output.
void PrintReport(const std::string& text, void*) { std::printf("report: %s\n", text.c_str()); }

int main() {
  vantrel::SetMessageSink(PrintReport, nullptr);

  // Four reference points (element 0 is never read) and the same points
  // measured in a frame that sits 10 further along x.
  vantrel::Point reference[5] = {{}, {0, 0, 0}, {50, 0, 0}, {10, 40, 0}, {20, 15, 30}};
  vantrel::Point measured[5];
  for (int k = 1; k <= 4; ++k) measured[k] = vantrel::Point(reference[k] - vantrel::Point(10, 0, 0));

  vantrel::Pose fit;
  int degenerate = 0;
  const int beyond = vantrel::BestFitFromFourPoints(reference, measured, 0.001, &fit, &degenerate);
  std::printf("fit: %s\n", fit.ToString().c_str());
  std::printf("pairs beyond 0.001: %d, degenerate start: %d\n", beyond, degenerate);

  // A wrong index is reported, reads as 0, and the program goes on.
  const vantrel::Matrix m(2, 2);
  std::printf("m[3][1] = %g\n", m[3][1]);
}
