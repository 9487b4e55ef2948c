#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "numeric/matrix.h"
#include "numeric/vector.h"

namespace vantrel {
namespace testing {

// Vector from its elements, 1-based in the given order.
inline Vector MakeVector(std::initializer_list<double> elements) {
  Vector v(static_cast<int>(elements.size()));
  int i = 1;
  for (double e : elements) v[i++] = e;
  return v;
}

// Vector from the elements of a std::vector, 1-based in the given order.
inline Vector MakeVector(const std::vector<double>& elements) {
  Vector v(static_cast<int>(elements.size()));
  for (int i = 1; i <= v.Dim(); ++i) v[i] = elements[static_cast<size_t>(i - 1)];
  return v;
}

// Matrix from its rows; every row must have the same length.
inline Matrix MakeMatrix(std::initializer_list<std::initializer_list<double>> rowList) {
  const int rowCount = static_cast<int>(rowList.size());
  const int colCount = rowCount > 0 ? static_cast<int>(rowList.begin()->size()) : 0;
  Matrix m(rowCount, colCount);
  int i = 1;
  for (const auto& row : rowList) {
    int j = 1;
    for (double e : row) m[i][j++] = e;
    ++i;
  }
  return m;
}

// n × n identity.
inline Matrix Identity(int n) {
  Matrix m(n, n);
  for (int i = 1; i <= n; ++i) m[i][i] = 1.0;
  return m;
}

// Elements 1 to Dim() as a std::vector, for whole-vector comparisons.
inline std::vector<double> Elements(const Vector& v) {
  std::vector<double> out;
  for (int i = 1; i <= v.Dim(); ++i) out.push_back(v[i]);
  return out;
}

// Rows of the matrix as std::vectors.
inline std::vector<std::vector<double>> Elements(const Matrix& m) {
  std::vector<std::vector<double>> out;
  for (int i = 1; i <= m.Rows(); ++i) out.push_back(Elements(m[i]));
  return out;
}

// `count` copies of `text`, to spell out expected report sequences.
inline std::vector<std::string> Repeated(const std::string& text, int count) {
  return std::vector<std::string>(static_cast<size_t>(count), text);
}

}  // namespace testing
}  // namespace vantrel
