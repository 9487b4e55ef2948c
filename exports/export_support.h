#pragma once

#include <string>

#include "frames/pose.h"
#include "frames/shift.h"
#include "platform/report_error.h"

namespace vantrel {

// The caller's six variables X, Y, Z, A, B, C of one pose.
struct PosePointers {
  double* x;
  double* y;
  double* z;
  double* a;
  double* b;
  double* c;

  bool AnyNull() const { return !x || !y || !z || !a || !b || !c; }
  Pose Read() const { return Pose(*x, *y, *z, *a, *b, *c); }
  // Writes in the order X, Y, Z, A, B, C.
  void Write(const Pose& p) const {
    *x = p.X;
    *y = p.Y;
    *z = p.Z;
    *a = p.A;
    *b = p.B;
    *c = p.C;
  }
};

// The form of the shift operations a mode selects: 1 is the "TCP" form, every
// other mode the direct ("BAS") form. The exports pass the form itself, not
// the system text, so that no call builds and compares a string.
inline PoseForm PoseFormOfMode(int mode) { return mode == 1 ? PoseForm::kTcp : PoseForm::kDirect; }

// Reports "<exportName>: <what>"; a failure of the report itself is dropped,
// since nothing may leave an exported function.
inline void ReportFromExport(const char* exportName, const char* what) noexcept {
  try {
    ReportError(std::string(exportName) + ": " + what);
  } catch (...) {
  }
}

// Runs the body of an exported function. With a null pointer among the result
// pointers it reports "<exportName>: Nullzeiger als Argument" once and writes
// nothing; an exception from the body is reported as "<exportName>: Interner
// Fehler" and goes no further.
template <typename Body>
void RunExport(const char* exportName, const PosePointers& pose, Body body) noexcept {
  if (pose.AnyNull()) {
    ReportFromExport(exportName, "Nullzeiger als Argument");
    return;
  }
  try {
    body();
  } catch (...) {
    ReportFromExport(exportName, "Interner Fehler");
  }
}

}  // namespace vantrel
