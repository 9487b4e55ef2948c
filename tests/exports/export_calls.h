#pragma once

#include <array>

#include "exports/vantrel.h"
#include "tests/support/pose_expect.h"

namespace vantrel {
namespace testing {

// Six pose values as the caller of the C interface holds them.
struct PoseValues {
  double x, y, z, a, b, c;
};

// Lets ExpectPoseNear and ExpectPoseEqual compare these values.
inline std::array<double, 6> FieldsOf(const PoseValues& v) { return {v.x, v.y, v.z, v.a, v.b, v.c}; }

inline PoseValues CallShiftInBase(int mode, const PoseValues& s, PoseValues p) {
  ShiftInBase(mode, s.x, s.y, s.z, s.a, s.b, s.c, &p.x, &p.y, &p.z, &p.a, &p.b, &p.c);
  return p;
}

inline PoseValues CallShiftInTool(int mode, const PoseValues& s, PoseValues p) {
  ShiftInTool(mode, s.x, s.y, s.z, s.a, s.b, s.c, &p.x, &p.y, &p.z, &p.a, &p.b, &p.c);
  return p;
}

inline PoseValues CallShiftInWorld(int mode, const PoseValues& w, const PoseValues& s, PoseValues p) {
  ShiftInWorld(mode, w.x, w.y, w.z, w.a, w.b, w.c, s.x, s.y, s.z, s.a, s.b, s.c, &p.x, &p.y, &p.z, &p.a, &p.b,
               &p.c);
  return p;
}

// The result pointers start out holding `start`, which VBInterface never reads.
inline PoseValues CallVBInterface(const PoseValues& origin, const PoseValues& onXAxis, const PoseValues& inXYPlane,
                                  PoseValues start = {0, 0, 0, 0, 0, 0}) {
  PoseValues r = start;
  VBInterface(origin.x, origin.y, origin.z, origin.a, origin.b, origin.c, onXAxis.x, onXAxis.y, onXAxis.z,
              onXAxis.a, onXAxis.b, onXAxis.c, inXYPlane.x, inXYPlane.y, inXYPlane.z, inXYPlane.a, inXYPlane.b,
              inXYPlane.c, &r.x, &r.y, &r.z, &r.a, &r.b, &r.c);
  return r;
}

}  // namespace testing
}  // namespace vantrel
