#pragma once

#include <climits>
#include <string>

namespace vantrel {

class Matrix;

// A dynamically sized vector of doubles, elements 1 to Dim(); a deep-copying
// value type. Operations report a failed check through ReportError and go on.
class Vector {
 public:
  // n elements, all 0.0; a negative n gives an empty vector. n = INT_MAX
  // leaves no int for the unused slot 0: it reports "Vector: Dimension zu
  // groß: 2147483647" and gives an empty vector too.
  explicit Vector(int n = 0) { Allocate(n); }
  Vector(const Vector& other) {
    Allocate(other.dim);
    for (int i = 1; i <= dim; ++i) data[i] = other.data[i];
  }
  ~Vector() { Release(); }

  // Copies other's size and elements; the result is a copy of other.
  Vector operator=(const Vector& other);

  // Element i, 1-based. Out of range: reports "Vector: Falscher Index: %d"; the
  // changeable form then yields the unused slot 0 (set to 0.0), the constant
  // form yields 0.0.
  double& operator[](int i) {
    if (i < 1 || i > dim) return OutOfRange(i);
    return data[i];
  }
  double operator[](int i) const {
    if (i < 1 || i > dim) return OutOfRangeValue(i);
    return data[i];
  }

  int Dim() const { return dim; }

  // Size mismatches are reported once; the result has this vector's size and
  // elements missing from v count as 0.0.
  Vector operator+(const Vector& v) const;
  Vector operator-(const Vector& v) const;
  Vector operator-() const;
  double Dot(const Vector& v) const;
  // Always a 3-vector from elements 1 to 3 of each operand.
  Vector Cross(const Vector& v) const;
  // Every element differs by less than 1e-30 (absolute).
  bool operator==(const Vector& v) const;
  bool operator!=(const Vector& v) const;

  double Norm() const;
  // Divides by Norm() in place; a zero vector becomes not-a-number.
  void Normalize();
  // "(1.000000, -2.500000, 0.000000)"
  std::string ToString() const;

  // The part of this vector orthogonal to u, through the projector I - u·uᵀ/(u·u).
  Vector OrthogonalComponent(const Vector& u) const;

 private:
  friend class Matrix;

  static constexpr int kInlineSlots = 5;  // dim up to 4 lives inside the object

  // Value of element i for reading; 0.0 outside 1..dim, without a report.
  double ElementOrZero(int i) const { return (i >= 1 && i <= dim) ? data[i] : 0.0; }
  // Makes this an n-vector of zeros, reusing storage where it fits.
  void Reset(int n) {
    const int wanted = n < 0 ? 0 : n;
    if (wanted == dim) {
      for (int i = 0; i <= dim; ++i) data[i] = 0.0;
      return;
    }
    Release();
    Allocate(wanted);
  }
  // Assignment without the returned copy.
  void CopyFrom(const Vector& other) {
    if (this == &other) return;
    Reset(other.dim);
    for (int i = 1; i <= dim; ++i) data[i] = other.data[i];
  }
  void Allocate(int n) {
    dim = n < 0 ? 0 : n;
    if (dim == INT_MAX) dim = ReportTooLarge(n);
    data = dim < kInlineSlots ? inlineData : HeapSlots(dim);
    for (int i = 0; i <= dim; ++i) data[i] = 0.0;
  }
  void Release() {
    if (data != inlineData) FreeHeapSlots(data);
    data = inlineData;
  }
  // Reports a dimension without room for slot 0; yields the 0 used instead.
  static int ReportTooLarge(int n);
  static double* HeapSlots(int n);
  static void FreeHeapSlots(double* slots);
  // The reports of the guarded access, kept out of line: the changeable form
  // yields slot 0 set to 0.0, the constant form 0.0.
  double& OutOfRange(int i);
  double OutOfRangeValue(int i) const;

  double* data;  // dim + 1 slots; slot 0 is the spare for out-of-range access
  int dim;
  double inlineData[kInlineSlots];
};

Vector operator*(double s, const Vector& v);
Vector operator*(const Vector& v, double s);

// Angle between a and b in radians, 0 to π; reports "Vektor hat numerisch
// Länge 0 !!" and yields 0.0 when either has a norm below 1e-30.
double Angle(const Vector& a, const Vector& b);

}  // namespace vantrel
