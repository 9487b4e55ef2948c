#pragma once

#include <cstdint>

#include "frames/pose.h"
#include "kinematics/arm_geometry.h"

namespace vantrel {

/// The answer of one configuration for a target.
struct ArmSolution {
  /// The configuration bits 0 to 2 (see ConfiguredPose): 0 to 7.
  uint16_t configuration;
  /// 1 when AxisAnglesFromPose gave axis values, 0 when not (out of reach,
  /// or an input that is not finite).
  int reachable;
  /// 1 when reachable and the axes lie within their limits, each by
  /// kLimitTolerance at most beyond, else 0.
  int withinLimits;
  /// 1-based axis values in degrees; element 0 and, when not reachable, all
  /// elements are not-a-number.
  double axes[7];
};

/// The eight configurations for one target pose of the tool in the base
/// frame: solutions[c] is configuration c, for c = 0 to 7 (an array of eight,
/// used from element 0). frames as for AxisAnglesFromPose. Each configuration
/// goes through AxisAnglesFromPose once, in the order 0 to 7, with its reports
/// and console text. Returns the number of reachable configurations; for a
/// target out of reach every entry has reachable 0 and the result is 0.
int AllAxisAnglesFromPose(const ArmGeometry* geometry, const Pose* frames, const Pose* target,
                          ArmSolution* solutions);

/// Picks among the eight solutions (as AllAxisAnglesFromPose writes them) the
/// reachable one within the limits that is nearest to currentAxes (1-based,
/// degrees), and writes it to *nearest. Nearest means the smallest largest
/// single-axis move: the axes of an arm move together from point to point,
/// so the axis with the longest way sets the time of the move. Equal largest
/// moves are decided by the smaller sum of all six moves, then by the lower
/// configuration number. With turns set to 1, each axis value is first moved
/// by whole turns of 360 (2 · 3.141592654 in radians) to the value within its
/// limits (kLimitTolerance beyond them counting as within) nearest to the
/// current one, where the limits allow such a value;
/// a solution outside its limits can become admissible that way. The chosen
/// solution is written with those turned values. Returns 1 when a solution
/// was chosen; returns 0, leaving *nearest unchanged, when no solution is
/// reachable and within the limits (a target out of reach, for example) or
/// when a current axis value is not finite. Makes no report and no console
/// text.
int NearestSolution(const ArmGeometry* geometry, const ArmSolution* solutions, const double* currentAxes,
                    int turns, ArmSolution* nearest);

/// AllAxisAnglesFromPose followed by NearestSolution: the solution for target
/// nearest to currentAxes, with the reports and console text of the eight
/// AxisAnglesFromPose calls. Returns 1 when a solution was chosen, 0 (with
/// *nearest unchanged) for a target out of reach, or with no reachable
/// solution within the limits, or with a current axis value not finite.
int NearestAxisAnglesFromPose(const ArmGeometry* geometry, const Pose* frames, const Pose* target,
                              const double* currentAxes, int turns, ArmSolution* nearest);

}  // namespace vantrel
