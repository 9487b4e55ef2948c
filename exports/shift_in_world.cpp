#include "exports/export_support.h"
#include "exports/vantrel.h"
#include "frames/shift.h"

extern "C" VANTREL_API void VANTREL_CALL ShiftInWorld(int mode, double wx, double wy, double wz, double wa,
                                                      double wb, double wc, double sx, double sy, double sz,
                                                      double sa, double sb, double sc, double* x, double* y,
                                                      double* z, double* a, double* b, double* c) {
  const vantrel::PosePointers pose{x, y, z, a, b, c};
  vantrel::RunExport("ShiftInWorld", pose, [&] {
    using vantrel::Pose;
    const Pose baseInWorld(wx, wy, wz, wa, wb, wc);
    const Pose shiftInWorld(sx, sy, sz, sa, sb, sc);
    const bool tcp = mode == 1;
    Pose inBase = pose.Read();
    if (tcp) inBase = inBase.Inverse();
    Pose inWorld;
    vantrel::ToReference(baseInWorld, inBase, inWorld);
    const Pose shiftedInWorld = shiftInWorld * inWorld;
    vantrel::FromReference(baseInWorld, shiftedInWorld, inBase);
    if (tcp) inBase = inBase.Inverse();
    pose.Write(inBase);
  });
}
