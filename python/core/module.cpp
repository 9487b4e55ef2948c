/*
 * Defines the compiled Python module by setting its documentation and version and letting each Add
 * function register its group.
 */
#include <pybind11/pybind11.h>

#include "python/core/bindings.h"

// The name _core must match the built file's name, since the import looks for PyInit__core.
PYBIND11_MODULE(_core, module) {
  module.doc() =
      "The compiled part of the package vantrel: the toolkit's routines on arrays of doubles. Use the "
      "functions of vantrel itself, which check their arguments and turn reports into warnings.";
  module.attr("__version__") = VANTREL_VERSION;
  vantrel::python::AddShiftFunctions(module);
  vantrel::python::AddPointFunctions(module);
  vantrel::python::AddArmFunctions(module);
  vantrel::python::AddPoseFunctions(module);
  vantrel::python::AddHandEyeFunctions(module);
  vantrel::python::AddRotationFormFunctions(module);
  vantrel::python::AddMoveFunctions(module);
}
