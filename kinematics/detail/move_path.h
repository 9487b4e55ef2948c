#pragma once

#include "frames/detail/frame_elements.h"

namespace vantrel {
namespace detail {

// The path of a linear move: the tool point along the straight line, the
// orientation along the shortest arc between the two rotations.

/// The rotation the fraction t (0 to 1) along the shortest arc from the
/// rotation block of from to that of to (rows and columns 1 to 3 of result;
/// the rest of result is not written). Halfway between two rotations half a
/// turn apart, one of the two shortest arcs is taken.
void RotationAlongShortestArc(const FrameElements& from, const FrameElements& to, double t, FrameElements& result);

/// The angle in degrees of the rotation from the rotation block of from to
/// that of to (0 to 180).
double RotationAngleDegrees(const FrameElements& from, const FrameElements& to);

/// The frame the fraction t (0 to 1) along a linear move: position
/// (1 − t)·from + t·to, rotation RotationAlongShortestArc; row 4 0, 0, 0, 1.
/// t = 0 and t = 1 give the positions of from and to exactly.
void LinearMoveFrame(const FrameElements& from, const FrameElements& to, double t, FrameElements& result);

}  // namespace detail
}  // namespace vantrel
