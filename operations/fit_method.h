#pragma once

#include <string>

namespace vantrel {
namespace operations {

/// The two ways of fitting point pairs.
enum class FitMethod {
  kLibrary,     ///< "library": the library's iterative fit, as hosts that call it get.
  kClosedForm,  ///< "closed-form": the least-squares optimum.
};

/// The method's name: "library" or "closed-form".
const char* FitMethodName(FitMethod method);

/// The method a name stands for: "library", "closed-form", or the older
/// spelling "gauss-newton" for the library's fit. False for any other name.
bool ParseFitMethod(const std::string& name, FitMethod* method);

}  // namespace operations
}  // namespace vantrel
