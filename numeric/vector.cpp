/*
 * Computes with 1-based vectors whose slot 0 is a spare, and issues the German reports of failed
 * checks. Sum, difference, scalar product and comparison report unequal dimensions first and then
 * still loop over the left operand, reading the right one through ElementOrZero so that a shorter
 * one supplies zeros. Arithmetic results are built in a new vector, leaving the operands
 * unchanged.
 */
#include "numeric/vector.h"

#include <cmath>

#include "platform/report_error.h"
#include "platform/text_format.h"

namespace vantrel {

// The 0 returned here becomes the dimension in Allocate, which then uses the inline slots.
int Vector::ReportTooLarge(int n) {
  ReportError(FormatText("Vector: Dimension zu groß: %d", n));
  return 0;
}

// Widens before adding 1, so the count including slot 0 is formed in size_t: n = 5 gives 6 slots.
double* Vector::HeapSlots(int n) { return new double[static_cast<size_t>(n) + 1]; }

void Vector::FreeHeapSlots(double* slots) { delete[] slots; }

Vector Vector::operator=(const Vector& other) {
  CopyFrom(other);
  return *this;
}

double& Vector::OutOfRange(int i) {
  ReportError(FormatText("Vector: Falscher Index: %d", i));
  // An earlier out-of-range write may have left a value in slot 0, so it is cleared on each bad
  // access.
  data[0] = 0.0;
  return data[0];
}

double Vector::OutOfRangeValue(int i) const {
  ReportError(FormatText("Vector: Falscher Index: %d", i));
  return 0.0;
}

Vector Vector::operator+(const Vector& v) const {
  if (v.dim != dim) ReportError("+: verschiedene Dimensionen");
  Vector result(dim);
  for (int i = 1; i <= dim; ++i) result.data[i] = data[i] + v.ElementOrZero(i);
  return result;
}

Vector Vector::operator-(const Vector& v) const {
  if (v.dim != dim) ReportError("-: verschiedene Dimensionen");
  Vector result(dim);
  for (int i = 1; i <= dim; ++i) result.data[i] = data[i] - v.ElementOrZero(i);
  return result;
}

Vector Vector::operator-() const {
  Vector result(dim);
  for (int i = 1; i <= dim; ++i) result.data[i] = -data[i];
  return result;
}

double Vector::Dot(const Vector& v) const {
  if (v.dim != dim) ReportError("Salarprodukt: Verschiedene Dimensionen");
  double sum = 0.0;
  for (int i = 1; i <= dim; ++i) sum = sum + data[i] * v.ElementOrZero(i);
  return sum;
}

Vector operator*(double s, const Vector& v) {
  Vector result(v.Dim());
  for (int i = 1; i <= v.Dim(); ++i) result[i] = s * v[i];
  return result;
}

Vector operator*(const Vector& v, double s) { return s * v; }

Vector Vector::Cross(const Vector& v) const {
  if (dim != 3 || v.dim != 3) ReportError("Kreuzprodukt: Dimension der Argumente ist nicht 3");
  const double a1 = ElementOrZero(1), a2 = ElementOrZero(2), a3 = ElementOrZero(3);
  const double b1 = v.ElementOrZero(1), b2 = v.ElementOrZero(2), b3 = v.ElementOrZero(3);
  Vector result(3);
  result.data[1] = a2 * b3 - a3 * b2;
  result.data[2] = a3 * b1 - a1 * b3;
  result.data[3] = a1 * b2 - a2 * b1;
  return result;
}

bool Vector::operator==(const Vector& v) const {
  if (v.dim != dim) ReportError("Vektorvergleich: Unterschiedliche Dimension");
  for (int i = 1; i <= dim; ++i) {
    // The negated less-than makes a NaN difference unequal; two infinities of the same sign also
    // differ, as their difference is NaN.
    if (!(std::fabs(data[i] - v.ElementOrZero(i)) < 1e-30)) return false;
  }
  return true;
}

bool Vector::operator!=(const Vector& v) const { return !(*this == v); }

double Vector::Norm() const {
  double sum = 0.0;
  for (int i = 1; i <= dim; ++i) sum = sum + data[i] * data[i];
  return std::sqrt(sum);
}

void Vector::Normalize() {
  // Taken once before the loop, which overwrites the elements the norm is summed from.
  const double norm = Norm();
  for (int i = 1; i <= dim; ++i) data[i] = data[i] / norm;
}

std::string Vector::ToString() const {
  std::string text = "(";
  for (int i = 1; i <= dim; ++i) {
    const double shown = std::fabs(data[i]) > 1e-30 ? data[i] : 0.0;
    text += FormatText("%lf, ", shown);
  }
  // An empty vector has no comma: rfind would give npos and erase would throw.
  if (dim > 0) text.erase(text.rfind(','));
  text += ")";
  return text;
}

double Angle(const Vector& a, const Vector& b) {
  const double normA = a.Norm();
  const double normB = b.Norm();
  if (!(normA >= 1e-30) || !(normB >= 1e-30)) {
    ReportError("Vektor hat numerisch Länge 0 !!");
    return 0.0;
  }
  return std::acos(a.Dot(b) / (normA * normB));
}

}  // namespace vantrel
