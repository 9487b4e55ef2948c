// The world shift builds the frames of its base, its offset and the base's
// inverse once, and a pose list builds its offset's frames once for all its
// poses; these checks hold both to the chain of pose products and inverses
// taken through the Frame and Matrix operations, bit for bit and with the
// same reports, for random, extreme and non-finite values.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "exports/pose_list.h"
#include "exports/vantrel.h"
#include "frames/detail/shift_frames.h"
#include "frames/frame.h"
#include "frames/pose.h"
#include "frames/shift.h"
#include "tests/golden/frame_route.h"
#include "tests/golden/golden_routines.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace testing {
namespace {

// The shift functions of frames/shift.h with the form already chosen.
Pose ThroughToolkit(ShiftKind kind, PoseForm form, const Pose& base, const Pose& shift, const Pose& pose) {
  switch (kind) {
    case ShiftKind::kBase:
      return ShiftPoseInBase(pose, shift, form);
    case ShiftKind::kTool:
      return ShiftPoseInTool(pose, shift, form);
    case ShiftKind::kWorld:
      return ShiftPoseInWorld(pose, base, shift, form);
  }
  return Pose();
}

// ShiftInBase, ShiftInTool and ShiftInWorld written as their chains of steps.
Pose ShiftThroughFrames(ShiftKind kind, bool tcp, const Pose& base, const Pose& shift, const Pose& pose) {
  const Pose in = tcp ? InverseThroughFrames(pose) : pose;
  Pose out;
  switch (kind) {
    case ShiftKind::kBase:
      out = ProductThroughFrames(shift, in);
      break;
    case ShiftKind::kTool:
      out = ProductThroughFrames(in, shift);
      break;
    case ShiftKind::kWorld: {
      const Pose inWorld = ProductThroughFrames(base, in);
      const Pose shifted = ProductThroughFrames(shift, inWorld);
      out = ProductThroughFrames(InverseThroughFrames(base), shifted);
      break;
    }
  }
  return tcp ? InverseThroughFrames(out) : out;
}

Pose ThroughExport(ShiftKind kind, int mode, const Pose& w, const Pose& s, Pose p) {
  switch (kind) {
    case ShiftKind::kBase:
      ShiftInBase(mode, s.X, s.Y, s.Z, s.A, s.B, s.C, &p.X, &p.Y, &p.Z, &p.A, &p.B, &p.C);
      break;
    case ShiftKind::kTool:
      ShiftInTool(mode, s.X, s.Y, s.Z, s.A, s.B, s.C, &p.X, &p.Y, &p.Z, &p.A, &p.B, &p.C);
      break;
    case ShiftKind::kWorld:
      ShiftInWorld(mode, w.X, w.Y, w.Z, w.A, w.B, w.C, s.X, s.Y, s.Z, s.A, s.B, s.C, &p.X, &p.Y, &p.Z, &p.A, &p.B,
                   &p.C);
      break;
  }
  return p;
}

std::string Difference(const Pose& a, const Pose& b) {
  const double got[6] = {a.X, a.Y, a.Z, a.A, a.B, a.C};
  const double expected[6] = {b.X, b.Y, b.Z, b.A, b.B, b.C};
  static const char* const kNames[6] = {"X", "Y", "Z", "A", "B", "C"};
  std::string text;
  for (int i = 0; i < 6; ++i) {
    if (!SameBits(got[i], expected[i]))
      text += std::string(kNames[i]) + " " + ExactText(got[i]) + " instead of " + ExactText(expected[i]) + "; ";
  }
  return text;
}

const char* NameOf(ShiftKind kind) {
  return kind == ShiftKind::kBase ? "base" : kind == ShiftKind::kTool ? "tool" : "world";
}

// Every pose of the list through the export, the world shift and the list,
// against the chain through frames, with the reports of each pose.
void ExpectShiftsAsThroughFrames(const Pose& base, const Pose& shift, const std::vector<Pose>& poses,
                                 const std::string& label) {
  for (ShiftKind kind : {ShiftKind::kBase, ShiftKind::kTool, ShiftKind::kWorld}) {
    for (int mode : {0, 1}) {
      const std::string where = label + ", " + NameOf(kind) + " mode " + std::to_string(mode);
      std::vector<Pose> expected;
      std::vector<std::string> expectedReports;
      {
        RecordingSink sink;
        for (const Pose& p : poses) expected.push_back(ShiftThroughFrames(kind, mode == 1, base, shift, p));
        expectedReports = sink.Messages();
      }
      {
        RecordingSink sink;
        for (size_t i = 0; i < poses.size(); ++i)
          EXPECT_EQ(Difference(ThroughExport(kind, mode, base, shift, poses[i]), expected[i]), "")
              << where << ", export, pose " << i;
        EXPECT_EQ(sink.Messages(), expectedReports) << where << ", export";
      }
      {
        RecordingSink sink;
        const PoseForm form = mode == 1 ? PoseForm::kTcp : PoseForm::kDirect;
        for (size_t i = 0; i < poses.size(); ++i)
          EXPECT_EQ(Difference(ThroughToolkit(kind, form, base, shift, poses[i]), expected[i]), "")
              << where << ", toolkit, pose " << i;
        EXPECT_EQ(sink.Messages(), expectedReports) << where << ", toolkit";
      }
      if (kind == ShiftKind::kWorld) {
        RecordingSink sink;
        const detail::WorldShift worldShift(base, shift);
        for (size_t i = 0; i < poses.size(); ++i)
          EXPECT_EQ(Difference(worldShift.Apply(poses[i], mode == 1 ? PoseForm::kTcp : PoseForm::kDirect),
                               expected[i]),
                    "")
              << where << ", WorldShift, pose " << i;
        EXPECT_EQ(sink.Messages(), expectedReports) << where << ", WorldShift";
      }
      {
        RecordingSink sink;
        std::vector<Pose> list = poses;
        ShiftPoseList(kind, mode, shift, base, list.data(), list.size());
        for (size_t i = 0; i < poses.size(); ++i)
          EXPECT_EQ(Difference(list[i], expected[i]), "") << where << ", list, pose " << i;
        EXPECT_EQ(sink.Messages(), expectedReports) << where << ", list";
      }
    }
  }
}

Pose RandomPose(GoldenRandom& random) {
  return Pose(random.Uniform(-2000, 2000), random.Uniform(-2000, 2000), random.Uniform(-2000, 2000),
              random.Uniform(-400, 400), random.Uniform(-200, 200), random.Uniform(-400, 400));
}

TEST(ShiftFastPath, RandomShiftsMatchTheFrameOperations) {
  GoldenRandom random(23);
  for (int k = 0; k < 60; ++k) {
    const Pose base = RandomPose(random);
    const Pose shift = RandomPose(random);
    std::vector<Pose> poses;
    for (int i = 0; i < 20; ++i) {
      Pose p = RandomPose(random);
      // B at the angle guard now and then.
      if (i % 5 == 0) p.B = (i % 2 == 0 ? 90.0 : -90.0) + random.Uniform(-0.01, 0.01);
      poses.push_back(p);
    }
    ExpectShiftsAsThroughFrames(base, shift, poses, "set " + std::to_string(k));
  }
}

TEST(ShiftFastPath, ExtremeAndNonFiniteValuesMatchTheFrameOperations) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Angles on both sides of 1e9 degrees, where the fast path stops deciding
  // from the values alone, and where the radians overflow.
  const double kValues[] = {nan, -nan, inf, -inf, 1e308, -1e308, 1e300, 1e9, -1e9, 1.0000000000000002e9,
                            4e15, 1e20, -0.0, 90.0, 180.0};
  const Pose regular(10, -20, 30, 15, -25, 35);
  std::vector<Pose> poses = {regular, Pose(1, 2, 3, 0, 90, 0)};
  for (double value : kValues) {
    for (int field = 0; field < 6; ++field) {
      Pose p = regular;
      double* fields[6] = {&p.X, &p.Y, &p.Z, &p.A, &p.B, &p.C};
      *fields[field] = value;
      poses.push_back(p);
    }
  }
  const Pose base(100, 200, 300, -30, 20, 10);
  ExpectShiftsAsThroughFrames(base, regular, poses, "extreme poses");
  for (double value : kValues) {
    for (int field = 0; field < 6; ++field) {
      Pose changed = regular;
      double* fields[6] = {&changed.X, &changed.Y, &changed.Z, &changed.A, &changed.B, &changed.C};
      *fields[field] = value;
      const std::string label = ExactText(value) + " in field " + std::to_string(field);
      const std::vector<Pose> few = {regular, Pose(1e308, -1e308, 1e308, 30, 40, 50), changed};
      ExpectShiftsAsThroughFrames(changed, regular, few, label + " of the base");
      ExpectShiftsAsThroughFrames(base, changed, few, label + " of the offset");
    }
  }
}

}  // namespace
}  // namespace testing
}  // namespace vantrel
