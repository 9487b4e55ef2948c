#include "exports/pose_list.h"

#include "exports/vantrel.h"

namespace vantrel {

void ShiftPoseList(ShiftKind kind, int mode, const Pose& offset, const Pose& baseInWorld, Pose* poses,
                   std::size_t count) noexcept {
  const Pose& s = offset;
  const Pose& w = baseInWorld;
  for (std::size_t i = 0; i < count; ++i) {
    Pose& p = poses[i];
    switch (kind) {
      case ShiftKind::kBase:
        ShiftInBase(mode, s.X, s.Y, s.Z, s.A, s.B, s.C, &p.X, &p.Y, &p.Z, &p.A, &p.B, &p.C);
        break;
      case ShiftKind::kTool:
        ShiftInTool(mode, s.X, s.Y, s.Z, s.A, s.B, s.C, &p.X, &p.Y, &p.Z, &p.A, &p.B, &p.C);
        break;
      case ShiftKind::kWorld:
        ShiftInWorld(mode, w.X, w.Y, w.Z, w.A, w.B, w.C, s.X, s.Y, s.Z, s.A, s.B, s.C, &p.X, &p.Y, &p.Z, &p.A,
                     &p.B, &p.C);
        break;
    }
  }
}

}  // namespace vantrel
