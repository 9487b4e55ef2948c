// Matrix::Inverse on random sizes (non-square included) and arbitrary
// elements: the result is always Rows() × Rows(), the operand is unchanged,
// and a square matrix makes only singular-pivot reports, at most one per
// column.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_input.h"
#include "fuzz/report_log.h"
#include "numeric/matrix.h"

using vantrel::fuzzing::Check;
using vantrel::fuzzing::FuzzInput;
using vantrel::fuzzing::ReportLog;

namespace {

// Compares bits rather than using ==, under which an unchanged NaN would differ from itself and a
// change from 0.0 to -0.0 would go unnoticed.
bool SameBits(const vantrel::Matrix& a, const vantrel::Matrix& b) {
  if (a.Rows() != b.Rows() || a.Cols() != b.Cols()) return false;
  for (int i = 1; i <= a.Rows(); ++i) {
    for (int j = 1; j <= a.Cols(); ++j) {
      const double x = a[i][j];
      const double y = b[i][j];
      if (std::memcmp(&x, &y, sizeof x) != 0) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  // Sizes run from 0 to 7, so matrices without rows or columns occur too.
  const int rows = input.NextSmall(7);
  const int cols = input.NextSmall(7);
  vantrel::Matrix m(rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) m[i][j] = input.NextDouble();
  const vantrel::Matrix original(m);

  ReportLog::Clear();
  const vantrel::Matrix inverse = m.Inverse();
  // The column count does not matter here: a 2 x 5 operand must still give a 2 x 2 result.
  Check(inverse.Rows() == rows && inverse.Cols() == rows, "result is not Rows() x Rows()");
  Check(SameBits(m, original), "the operand was changed");
  const auto& texts = ReportLog::Texts();
  if (rows == cols) {
    // A 3 x 3 matrix may make up to three reports, a 0 x 0 matrix none.
    Check(texts.size() <= static_cast<std::size_t>(rows), "more than one report per column");
    Check(ReportLog::CountOther({"Invertierung: Matrix ist numerisch singulär!"}) == 0, "unexpected report");
  } else {
    // The empty test guards texts[0]. Only the first report is fixed; later ones may have any
    // text.
    Check(!texts.empty() && texts[0] == "Invertierung: Keine quadratische Matrix gegeben!!",
          "non-square matrix not reported first");
  }
  return 0;
}
