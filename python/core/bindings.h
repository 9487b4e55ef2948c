#pragma once

#include <pybind11/pybind11.h>

namespace vantrel {
namespace python {

// Each adds one group of functions to the compiled module. Every function
// returns its results followed by the list of report texts the library made
// during the call (code, English, German, row); the Python layer turns
// those into warnings.
void AddShiftFunctions(pybind11::module_& module);
void AddPointFunctions(pybind11::module_& module);
void AddArmFunctions(pybind11::module_& module);
void AddPoseFunctions(pybind11::module_& module);
void AddHandEyeFunctions(pybind11::module_& module);
void AddRotationFormFunctions(pybind11::module_& module);
void AddMoveFunctions(pybind11::module_& module);

}  // namespace python
}  // namespace vantrel
