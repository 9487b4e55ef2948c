#pragma once

#include "frames/pose.h"
#include "numeric/vector.h"

namespace vantrel {

/// The point fixed in a moving frame that stays at one place in space over the
/// four poses poses[1] to poses[4] (element 0 is not read), for example a tool
/// tip in flange coordinates. Writes the point to x (at least 3 elements) and
/// returns sqrt(0.6) times the residual norm of the least-squares fit, or
/// exactly -1.0 when the orientations do not determine all three coordinates;
/// x then holds 0 for each coordinate that could not be determined. The
/// point solves (Rk − R1)·x = t1 − tk for k = 2, 3, 4 with the pivoted
/// least squares (rank cut-off 0.001). A shorter x reports each missing
/// entry ("Vector: Falscher Index: %d"); nothing else is reported.
double ToolPointFromFourPoses(const Pose* poses, Vector& x);

}  // namespace vantrel
