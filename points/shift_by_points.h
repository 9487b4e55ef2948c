#pragma once

#include <string>

#include "frames/pose.h"
#include "points/point.h"

namespace vantrel {

/// Shifts pose by the displacement that carries the frame taught by
/// oldPoints onto the frame taught by newPoints (new * old.Inverse()),
/// applied in base coordinates with the "TCP" rule of ShiftPoseInBase. Each
/// point array has the layout that FrameFromThreePoints takes (elements 1 to
/// 3, tolerance 2.5 degrees). *result is written in every case. Returns 1
/// when either triple was degenerate (its Y axis taken from a coordinate
/// axis), 0 otherwise. Reports only what FrameFromThreePoints and the pose
/// algebra report.
int ShiftPoseInBaseByPoints(const Pose& pose, const Point* oldPoints, const Point* newPoints,
                            const std::string& system, Pose* result);

}  // namespace vantrel
