#pragma once

#include "frames/pose.h"

namespace vantrel {

/// The orientation of pose (or of its inverse when useInverse is exactly 1),
/// turned about one of its own axes; the translation of the result is 0.
/// axis 'X' or 'x': +90° about its own Y axis, so the new Z axis is the old X
/// axis. Any other character: a half turn about its own X axis (Y and Z
/// reversed). With restrict nonzero the X variant returns C = 0, the Z variant
/// A = 0 with B in [-90, 90] (exactly 90 when the turned Z axis has
/// no z component) and C chosen so that the turned Z axis is kept. Reports
/// only what the pose algebra reports.
Pose OrientationFromToolAxis(Pose pose, int restrict, int useInverse, char axis);

}  // namespace vantrel
