#include "exports/pose_list.h"

#include "exports/export_support.h"
#include "frames/detail/shift_frames.h"

namespace vantrel {
namespace {

const char* ExportName(ShiftKind kind) {
  switch (kind) {
    case ShiftKind::kBase:
      return "ShiftInBase";
    case ShiftKind::kTool:
      return "ShiftInTool";
    case ShiftKind::kWorld:
      return "ShiftInWorld";
  }
  return "ShiftInBase";
}

// Shifts every pose by shiftOne(pose). As in an export call, an exception
// while one pose is shifted is reported as "<export>: Interner Fehler" and
// leaves that pose as it was; the next pose is shifted as usual.
template <typename ShiftOne>
void ShiftEach(const char* exportName, Pose* poses, std::size_t count, ShiftOne shiftOne) noexcept {
  for (std::size_t i = 0; i < count; ++i) {
    try {
      poses[i] = shiftOne(poses[i]);
    } catch (...) {
      ReportFromExport(exportName, "Interner Fehler");
    }
  }
}

}  // namespace

// The offset's frame (and for a world shift the frames of the base and of
// its inverse) is built once for the whole list; every product then takes the
// same route and gives the same bits as in the export call.
void ShiftPoseList(ShiftKind kind, int mode, const Pose& offset, const Pose& baseInWorld, Pose* poses,
                   std::size_t count) noexcept {
  const char* exportName = ExportName(kind);
  if (count == 0) return;
  if (!poses) {
    ReportFromExport(exportName, "Nullzeiger als Argument");
    return;
  }
  const PoseForm form = PoseFormOfMode(mode);
  switch (kind) {
    case ShiftKind::kBase: {
      const detail::PoseFrame shift(offset);
      ShiftEach(exportName, poses, count, [&](const Pose& p) { return detail::ShiftInBase(p, shift, form); });
      break;
    }
    case ShiftKind::kTool: {
      const detail::PoseFrame shift(offset);
      ShiftEach(exportName, poses, count, [&](const Pose& p) { return detail::ShiftInTool(p, shift, form); });
      break;
    }
    case ShiftKind::kWorld: {
      const detail::WorldShift shift(baseInWorld, offset);
      ShiftEach(exportName, poses, count, [&](const Pose& p) { return shift.Apply(p, form); });
      break;
    }
  }
}

}  // namespace vantrel
