#pragma once

#include <climits>

#include "numeric/vector.h"
#include "points/point.h"

namespace vantrel {

/// A model for GaussNewtonFit: maps the parameters to a new Vector of
/// 3·count predicted coordinates, entries 3i−2, 3i−1, 3i being x, y, z for
/// target point i. It must not change params; userData and count are the
/// fit's, handed on unchanged.
using ObjectiveFunction = Vector (*)(const Vector& params, void* userData, int count);

/// The most target points a fit takes: 3·count model values must fit a
/// Vector (at most INT_MAX − 1 elements).
constexpr int kMaxFitPoints = (INT_MAX - 1) / 3;

/// Damped Gauss-Newton: adjusts params in place so that objective(params)
/// reproduces entries 1 to 3 of targets[1..count] (element 0 not read) in the
/// least-squares sense. Forward-difference Jacobian (each parameter raised by
/// 0.05), each step solved by Householder least squares (pivoted with
/// cut-off 0.05 when usePivoting is nonzero, so dropped unknowns get a zero
/// step), the step halved up to five times until the residual strictly
/// decreases, at most six iterations; the fit stops early when the residual
/// norm improves by less than tolerance, or after a line search without a
/// decrease. There is no status: on return params holds the last accepted
/// iterate (the start values if none was accepted). With count < 1 or
/// 3·count < params.Dim() it reports "GaussNewton: Zu wenige Punkte fuer die
/// Parameter", with count above kMaxFitPoints "GaussNewton: Zu viele Punkte",
/// and leaves params untouched without reading a target or calling the
/// model; a target shorter than 3 reports its missing entries ("Vector:
/// Falscher Index: %d", read as 0); a model result of the wrong size is
/// reported by the subtraction ("-: verschiedene Dimensionen") and ends the
/// fit at the last accepted iterate.
void GaussNewtonFit(ObjectiveFunction objective, Vector& params, const Point* targets, void* userData, int count,
                    double tolerance, int usePivoting);

}  // namespace vantrel
