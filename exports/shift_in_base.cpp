/*
 * Shifts one pose in place by an offset given in base coordinates, reading and writing it through
 * the caller's six pointers.
 */
#include "exports/export_support.h"
#include "exports/vantrel.h"
#include "frames/detail/shift_frames.h"

extern "C" VANTREL_API void VANTREL_CALL ShiftInBase(int mode, double sx, double sy, double sz, double sa,
                                                     double sb, double sc, double* x, double* y, double* z,
                                                     double* a, double* b, double* c) {
  const vantrel::PosePointers pose{x, y, z, a, b, c};
  vantrel::RunExport("ShiftInBase", pose, [&] {
    const vantrel::Pose shift(sx, sy, sz, sa, sb, sc);
    // Taken as a copy before Write, because the same six variables receive the result.
    const vantrel::Pose current = pose.Read();
    pose.Write(vantrel::detail::ShiftInBase(current, shift, vantrel::PoseFormOfMode(mode)));
  });
}
