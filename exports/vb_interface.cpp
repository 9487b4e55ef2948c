/*
 * Builds a base pose from the positions of three taught points, the origin, one on the x axis and
 * one in the xy plane, and returns it through six output pointers from a body that runs inside
 * RunExport.
 */
#include "exports/export_support.h"
#include "exports/vantrel.h"
#include "points/three_point_frame.h"

extern "C" VANTREL_API void VANTREL_CALL VBInterface(double ox, double oy, double oz, double oa, double ob,
                                                     double oc, double px, double py, double pz, double pa,
                                                     double pb, double pc, double qx, double qy, double qz,
                                                     double qa, double qb, double qc, double* x, double* y,
                                                     double* z, double* a, double* b, double* c) {
  const vantrel::PosePointers base{x, y, z, a, b, c};
  // Only the positions count; the taught angles are accepted and never used.
  static_cast<void>(oa), static_cast<void>(ob), static_cast<void>(oc);
  static_cast<void>(pa), static_cast<void>(pb), static_cast<void>(pc);
  static_cast<void>(qa), static_cast<void>(qb), static_cast<void>(qc);
  vantrel::RunExport("VBInterface", base, [&] {
    const double origin[3] = {ox, oy, oz};
    const double onXAxis[3] = {px, py, pz};
    const double inXYPlane[3] = {qx, qy, qz};
    // The result goes into a local pose first, so this body writes to the caller's outputs only
    // after the construction has returned.
    vantrel::Pose baseInTaught;
    vantrel::FrameFromThreePositions(origin, onXAxis, inXYPlane, 1.0, &baseInTaught);
    base.Write(baseInTaught);
  });
}
