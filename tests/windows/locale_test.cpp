// The text forms and messages of the toolkit under a host locale with a
// decimal comma, on Windows: a host that calls setlocale("German_Germany.1252")
// still gets full stops in every number the library formats, and its own
// printf keeps the comma.
//
//   locale_test.exe
//
// Prints one line per failed check and a closing "N passed, N failed" line.
#include <clocale>
#include <cstdio>
#include <sstream>
#include <string>

#include "frames/pose.h"
#include "frames/pose_output.h"
#include "numeric/vector.h"
#include "platform/text_format.h"

namespace {

int passed = 0;
int failed = 0;

void Expect(const std::string& got, const std::string& want, const char* what) {
  if (got == want) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAILED: %s: \"%s\", expected \"%s\"\n", what, got.c_str(), want.c_str());
  }
}

}  // namespace

int main() {
  if (std::setlocale(LC_ALL, "German_Germany.1252") == nullptr) {
    std::printf("FAILED: the host cannot set German_Germany.1252\n0 passed, 1 failed\n");
    return 1;
  }
  char host[32];
  std::snprintf(host, sizeof host, "%.1f", 1.5);
  Expect(host, "1,5", "the host's own printf follows its locale");

  vantrel::Vector v(3);
  v[1] = 1.5;
  v[2] = -2.25;
  v[3] = 0.0;
  Expect(v.ToString(), "(1.500000, -2.250000, 0.000000)", "Vector::ToString");
  Expect(vantrel::Pose(0.5, 1, -2, 90, 0, -179.5).ToString(),
         "X: 0.500000, Y 1.000000, Z -2.000000, A 90.000000, B 0.000000, C -179.500000", "Pose::ToString");
  Expect(vantrel::FormatText("%lf|%5.2f|%e|%g|%d|%s|%%", 1.25, -0.5, 1500.0, 0.125, -7, "a,b"),
         "1.250000|-0.50|1.500000e+03|0.125|-7|a,b|%", "FormatText with each conversion the library uses");

  std::ostringstream stream;
  stream << vantrel::Pose(0.5, 0, 0, 0, 0, 0);
  Expect(stream.str().substr(0, 7), "X: 0.5\n", "the Pose on a stream");

  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
