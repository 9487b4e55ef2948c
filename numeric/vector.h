#pragma once

#include <climits>
#include <string>

namespace vantrel {

class Matrix;

/// A dynamically sized vector of doubles with elements 1 to Dim(); a
/// deep-copying value type (Point derives from it, Matrix rows are Vectors).
/// Every failed check is reported through ReportError with a German text, and
/// the operation goes on with the sizes it was given; nothing is thrown and no
/// access leaves the vector's own elements.
class Vector {
 public:
  /// A vector of n elements, all 0.0. Reports nothing for a negative n, which
  /// gives an empty vector. n = INT_MAX leaves no int for the unused slot 0:
  /// it reports "Vector: Dimension zu groß: 2147483647" and gives an empty
  /// vector too.
  explicit Vector(int n = 0) { Allocate(n); }
  /// A deep copy of other: the same dimension and elements. Reports nothing.
  Vector(const Vector& other) {
    Allocate(other.dim);
    for (int i = 1; i <= dim; ++i) data[i] = other.data[i];
  }
  /// Releases the elements.
  ~Vector() { Release(); }

  /// Takes other's dimension and elements (a vector assigned to itself stays
  /// as it is) and returns a copy of the assigned vector, not a reference.
  /// Reports nothing.
  Vector operator=(const Vector& other);

  /// Element i, 1-based. An i outside 1 to Dim() reports "Vector: Falscher
  /// Index: %d" with i, once per access, and yields a spare slot set to 0.0:
  /// writing to it changes no element.
  double& operator[](int i) {
    if (i < 1 || i > dim) return OutOfRange(i);
    return data[i];
  }
  /// Element i, 1-based, for reading. An i outside 1 to Dim() reports "Vector:
  /// Falscher Index: %d" with i and yields 0.0; nothing is written, so
  /// constant reads are safe from any number of threads.
  double operator[](int i) const {
    if (i < 1 || i > dim) return OutOfRangeValue(i);
    return data[i];
  }

  /// The number of elements.
  int Dim() const { return dim; }

  /// The elementwise sum, of this vector's dimension. Different dimensions
  /// report "+: verschiedene Dimensionen" once; elements missing from v count
  /// as 0.0 and extra ones are ignored.
  Vector operator+(const Vector& v) const;
  /// The elementwise difference this − v, of this vector's dimension.
  /// Different dimensions report "-: verschiedene Dimensionen" once; elements
  /// missing from v count as 0.0 and extra ones are ignored.
  Vector operator-(const Vector& v) const;
  /// The vector with every element negated. Reports nothing.
  Vector operator-() const;
  /// The scalar product, summed from 0.0 in ascending order (0.0 for two
  /// empty vectors). Different dimensions report "Salarprodukt: Verschiedene
  /// Dimensionen" once; the sum runs over this vector's elements and missing
  /// elements of v count as 0.0.
  double Dot(const Vector& v) const;
  /// The cross product this × v, always a 3-vector built from elements 1 to 3
  /// of each operand. A dimension other than 3 on either side reports
  /// "Kreuzprodukt: Dimension der Argumente ist nicht 3" once; missing
  /// elements count as 0.0.
  Vector Cross(const Vector& v) const;
  /// True when every element differs by less than 1e-30 (absolute), so
  /// elements of ordinary size must be exactly equal; two empty vectors are
  /// equal and a not-a-number is never equal. Different dimensions report
  /// "Vektorvergleich: Unterschiedliche Dimension" and compare this vector's
  /// elements against v's, missing ones as 0.0.
  bool operator==(const Vector& v) const;
  /// The negation of operator==, with its report.
  bool operator!=(const Vector& v) const;

  /// The Euclidean length, summed from 0.0 in ascending order; 0.0 for an
  /// empty vector. Reports nothing.
  double Norm() const;
  /// Divides every element by Norm() in place, without a check: a zero vector
  /// becomes not-a-number in every element. Reports nothing.
  void Normalize();
  /// The text "(1.000000, -2.500000, 0.000000)": each element with "%lf" (six
  /// decimals, a full stop), an element not above 1e-30 in magnitude written
  /// as 0 without a sign; "()" for an empty vector. Reports nothing.
  std::string ToString() const;

  /// The part of this vector orthogonal to u, this − ((u·this)/(u·u))·u,
  /// formed through the projector I − u·uᵀ/(u·u); a zero u gives
  /// not-a-number elements without a report. A u of another dimension
  /// reports "Vector-Dimensionen passen nicht zusammen!!" and yields the zero
  /// vector of this vector's dimension.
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

/// The vector s·v, of v's dimension. Reports nothing.
Vector operator*(double s, const Vector& v);
/// The vector s·v, the same as s * v. Reports nothing.
Vector operator*(const Vector& v, double s);

/// The angle between a and b in radians, from 0 to π: the arc cosine of
/// a·b / (|a|·|b|), not clamped, so rounding beyond ±1 gives not-a-number.
/// When either norm is below 1e-30 (or not a number) it reports "Vektor hat
/// numerisch Länge 0 !!" once and returns 0.0.
double Angle(const Vector& a, const Vector& b);

}  // namespace vantrel
