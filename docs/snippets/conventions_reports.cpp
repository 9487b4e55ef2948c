#include <cstdio>
#include <string>

#include "frames/pose.h"
#include "numeric/vector.h"
#include "platform/message_sink.h"

// A sink of the host's own: here it prints each report on standard output.
void PrintReport(const std::string& text, void*) { std::printf("report: %s\n", text.c_str()); }

int main() {
  vantrel::SetMessageSink(PrintReport, nullptr);

  vantrel::Vector v(3);  // elements v[1] to v[3]
  v[1] = 1.0;
  v[3] = 3.0;
  std::printf("v[1] = %g, v[4] = %g\n", v[1], v[4]);  // v[4] is reported and reads as 0

  const vantrel::Pose turned(0, 0, 0, 180, 0, 0);
  std::printf("A = %.8f\n", (turned * vantrel::Pose()).A);  // pi is 3.141592654
}
