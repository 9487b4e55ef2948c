/*
 * Maps fit methods to their text names and back; the parser accepts two spellings for kLibrary,
 * while FitMethodName gives only one of them.
 */
#include "operations/fit_method.h"

namespace vantrel {
namespace operations {

const char* FitMethodName(FitMethod method) { return method == FitMethod::kClosedForm ? "closed-form" : "library"; }

bool ParseFitMethod(const std::string& name, FitMethod* method) {
  if (name == "library" || name == "gauss-newton") {
    *method = FitMethod::kLibrary;
    return true;
  }
  if (name == "closed-form") {
    *method = FitMethod::kClosedForm;
    return true;
  }
  // An unknown name leaves *method untouched.
  return false;
}

}  // namespace operations
}  // namespace vantrel
