#pragma once

#include <cstddef>

#include "frames/pose.h"

namespace vantrel {

// The coordinate system an offset is given in, as for the three shift exports.
enum class ShiftKind { kBase, kTool, kWorld };

/// Shifts poses[0] .. poses[count - 1] in place by one offset, each with exactly
/// the numbers the exported ShiftInBase, ShiftInTool or ShiftInWorld gives for
/// the same mode (1 is the "TCP" form). baseInWorld is read for kWorld only.
/// Reports go through ReportError as in the exports; nothing is thrown.
/// The offset's frame is built once per list, not once per pose. A null
/// `poses` with a non-zero count is reported as "<export>: Nullzeiger als
/// Argument" and nothing is shifted.
void ShiftPoseList(ShiftKind kind, int mode, const Pose& offset, const Pose& baseInWorld, Pose* poses,
                   std::size_t count) noexcept;

}  // namespace vantrel
