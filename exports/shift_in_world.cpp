/*
 * Shifts one pose in place by an offset given in world coordinates, using the known position of
 * its base in the world.
 */
#include "exports/export_support.h"
#include "exports/vantrel.h"
#include "frames/detail/shift_frames.h"

extern "C" VANTREL_API void VANTREL_CALL ShiftInWorld(int mode, double wx, double wy, double wz, double wa,
                                                      double wb, double wc, double sx, double sy, double sz,
                                                      double sa, double sb, double sc, double* x, double* y,
                                                      double* z, double* a, double* b, double* c) {
  const vantrel::PosePointers pose{x, y, z, a, b, c};
  vantrel::RunExport("ShiftInWorld", pose, [&] {
    using vantrel::Pose;
    // The base comes first and the offset second; both are a Pose, so the compiler would not
    // notice a swap.
    const vantrel::detail::WorldShift shift(Pose(wx, wy, wz, wa, wb, wc), Pose(sx, sy, sz, sa, sb, sc));
    pose.Write(shift.Apply(pose.Read(), vantrel::PoseFormOfMode(mode)));
  });
}
