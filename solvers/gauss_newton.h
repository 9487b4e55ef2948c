#pragma once

#include <climits>

#include "numeric/vector.h"
#include "points/point.h"

namespace vantrel {

// A model for GaussNewtonFit: maps the parameters to 3·count predicted
// coordinates, entries 3i-2, 3i-1, 3i being x, y, z for target point i. It
// must not change params; userData is the fit's, handed on unchanged.
using ObjectiveFunction = Vector (*)(const Vector& params, void* userData, int count);

// The most target points a fit takes: 3·count model values must fit a Vector
// (at most INT_MAX - 1 elements).
constexpr int kMaxFitPoints = (INT_MAX - 1) / 3;

// Damped Gauss-Newton: adjusts params so that objective(params) reproduces
// targets[1..count] in the least-squares sense. Forward-difference Jacobian
// (step 0.05), each step solved by Householder least squares (pivoted with
// cut-off 0.05 when usePivoting is nonzero), the step halved up to five times
// until the residual strictly decreases, at most six iterations; the fit stops
// early when the residual norm improves by less than tolerance.
// On return params holds the last accepted iterate (the start values if none
// was accepted). With count < 1 or 3·count < params.Dim() it reports "GaussNewton:
// Zu wenige Punkte fuer die Parameter", with count above kMaxFitPoints
// "GaussNewton: Zu viele Punkte", and leaves params untouched; a model
// result of the wrong size is reported by the subtraction ("-: verschiedene
// Dimensionen") and ends the fit at the last accepted iterate.
void GaussNewtonFit(ObjectiveFunction objective, Vector& params, const Point* targets, void* userData, int count,
                    double tolerance, int usePivoting);

}  // namespace vantrel
