#include "exports/export_support.h"
#include "exports/vantrel.h"
#include "points/point.h"
#include "points/three_point_frame.h"

extern "C" VANTREL_API void VANTREL_CALL VBInterface(double ox, double oy, double oz, double oa, double ob,
                                                     double oc, double px, double py, double pz, double pa,
                                                     double pb, double pc, double qx, double qy, double qz,
                                                     double qa, double qb, double qc, double* x, double* y,
                                                     double* z, double* a, double* b, double* c) {
  const vantrel::PosePointers base{x, y, z, a, b, c};
  vantrel::RunExport("VBInterface", base, [&] {
    using vantrel::Point;
    using vantrel::Pose;
    // Only the positions count; the taught angles are carried but never used.
    const Pose origin(ox, oy, oz, oa, ob, oc);
    const Pose onXAxis(px, py, pz, pa, pb, pc);
    const Pose inXYPlane(qx, qy, qz, qa, qb, qc);
    // Element 0 is not read by the construction.
    const Point taught[4] = {Point(), Point(origin), Point(onXAxis), Point(inXYPlane)};
    Pose baseInTaught;
    vantrel::FrameFromThreePoints(taught, 1.0, &baseInTaught);
    base.Write(baseInTaught);
  });
}
