/*
 * Exercises the pose shifts, the conversions to and from a reference, the change of references and
 * the shift by two taught poses. Expected values are either worked out by hand from quarter turns
 * or taken from a second route through the same functions, such as an inverse or a round trip. The
 * system text runs through most cases: exactly "TCP" works on the inverted pose, other texts on
 * the pose itself. Tolerances differ on purpose, because a trip through a frame and back does not
 * return a pose bit for bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frames/pose.h"
#include "frames/shift.h"
#include "tests/support/pose_expect.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::ExpectPoseEqual;
using testing::ExpectPoseNear;

// A pose turned a quarter about z and an offset along x.
const Pose kTurned(100, 0, 0, 90, 0, 0);
const Pose kAlongX(10, 0, 0, 0, 0, 0);

TEST(Shift, BaseAndToolWithAndWithoutTcp) {
  struct Case {
    const char* name;
    Pose actual;
    Pose expected;
  };
  // Declared before the table, because the initializers below already run the shifts whose
  // messages it has to witness.
  testing::RecordingSink sink;
  // With "BAS" a base shift is shift * pose, so x goes from 100 to 110, while a tool shift is pose
  // * shift, where the quarter turn carries the 10 along x over to y. With "TCP" the products
  // become pose * inverse(shift) and inverse(shift) * pose, which gives y = -10 and x = 90.
  const Case cases[] = {
      {"base, BAS", ShiftPoseInBase(kTurned, kAlongX, "BAS"), Pose(110, 0, 0, 90, 0, 0)},
      {"tool, BAS", ShiftPoseInTool(kTurned, kAlongX, "BAS"), Pose(100, 10, 0, 90, 0, 0)},
      {"base, TCP", ShiftPoseInBase(kTurned, kAlongX, "TCP"), Pose(100, -10, 0, 90, 0, 0)},
      {"tool, TCP", ShiftPoseInTool(kTurned, kAlongX, "TCP"), Pose(90, 0, 0, 90, 0, 0)},
      {"base, TCP, turned about x", ShiftPoseInBase(Pose(100, 0, 0, 0, 0, 90), Pose(0, 0, 10, 0, 0, 90), "TCP"),
       Pose(100, 0, -10, 0, 0, 0)},
      {"tool, TCP, turned about x", ShiftPoseInTool(Pose(100, 0, 0, 0, 0, 90), Pose(0, 0, 10, 0, 0, 90), "TCP"),
       Pose(100, -10, 0, 0, 0, 0)},
  };
  for (const Case& c : cases) ExpectPoseNear(c.actual, c.expected, 1e-6, c.name);
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(Shift, TwoQuarterTurnsAboutXEndNearMinus180) {
  const Pose pose(100, 0, 0, 0, 0, 90);
  const Pose shift(0, 0, 10, 0, 0, 90);
  const Pose inBase = ShiftPoseInBase(pose, shift, "BAS");
  const Pose inTool = ShiftPoseInTool(pose, shift, "BAS");
  // The two quarter turns add up to a half turn that comes out as -180. The comparison does not
  // wrap, so a result of +180 would fail here.
  ExpectPoseNear(inBase, Pose(100, 0, 10, 0, 0, -180), 1e-6, "base");
  ExpectPoseNear(inTool, Pose(100, -10, 0, 0, 0, -180), 1e-6, "tool");
}

TEST(Shift, OnlyExactTcpInvertsThePose) {
  const Pose pose(12, -30, 45, 20, -35, 150);
  const Pose shift(1, 2, 3, 4, 5, 6);
  const Pose base = ShiftPoseInBase(pose, shift, "BAS");
  const Pose tool = ShiftPoseInTool(pose, shift, "BAS");
  // Other case, added blanks, a cut-off text and a longer one must all give the "BAS" result,
  // compared without tolerance because the same computation has to run.
  const char* const texts[] = {"tcp", "TCP ", " TCP", "", "TC", "TCPX", "Tcp"};
  for (const char* text : texts) {
    const std::string label = std::string("system \"") + text + "\"";
    ExpectPoseEqual(ShiftPoseInBase(pose, shift, text), base, label + " base");
    ExpectPoseEqual(ShiftPoseInTool(pose, shift, text), tool, label + " tool");
  }
  // And "TCP" does change the result here.
  EXPECT_GT(std::fabs(ShiftPoseInBase(pose, shift, "TCP").X - base.X), 1.0);
}

TEST(Shift, ZeroShiftPassesThroughTheConversions) {
  const Pose pose(1, 2, 3, 180, 0, 0);
  const char* const systems[] = {"BAS", "TCP"};
  for (const char* system : systems) {
    const std::string label = system;
    const Pose base = ShiftPoseInBase(pose, Pose(), system);
    const Pose tool = ShiftPoseInTool(pose, Pose(), system);
    // A zero shift still goes through frames, so A = 180 comes back as -179.99999995. The
    // tolerance of 1e-8 is tight enough to tell that from -180, which is 5e-8 away.
    ExpectPoseNear(base, Pose(1, 2, 3, -179.99999995, 0, 0), 1e-8, label + " base");
    ExpectPoseNear(tool, Pose(1, 2, 3, -179.99999995, 0, 0), 1e-8, label + " tool");
  }
}

TEST(Shift, TcpMeansShiftingTheInverseTransformation) {
  const Pose pose(12, -30, 45, 20, -35, 150);
  const Pose shift(1, 2, 3, 4, 5, 6);
  // Inverting both sides avoids spelling out the "TCP" product: the inverse of the "TCP" result
  // has to be the plain shift of the inverse pose.
  ExpectPoseNear(ShiftPoseInBase(pose, shift, "TCP").Inverse(), ShiftPoseInBase(pose.Inverse(), shift, "BAS"), 1e-9,
                 "base");
  ExpectPoseNear(ShiftPoseInTool(pose, shift, "TCP").Inverse(), ShiftPoseInTool(pose.Inverse(), shift, "BAS"), 1e-9,
                 "tool");
}

TEST(Shift, NonFiniteShiftAngleIsReportedOnce) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  testing::RecordingSink sink;
  const Pose result = ShiftPoseInTool(kTurned, Pose(10, 0, 0, 0, nan, 0), "BAS");
  // Comparing the whole list, not just looking for the text, makes a second report of the same
  // shift fail too.
  EXPECT_EQ(sink.Messages(), std::vector<std::string>{"Error [::Frame(Matrix)]: Matrix nicht orthogonal"});
  // The translation stays finite; the not-a-number rotation block comes back
  // as zero angles through the guarded arc tangent.
  ExpectPoseNear(result, Pose(100, 10, 0, 0, 0, 0), 1e-8, "tool shift with a not-a-number B");
  // Stricter than the tolerance above: A has to be exactly zero, although the pose went in with A
  // = 90.
  EXPECT_EQ(result.A, 0.0);
}

TEST(Reference, ToAndFromReference) {
  const Pose baseInWorld(10, 0, 0, 90, 0, 0);
  const Pose inBase(5, 0, 0, 0, 0, 0);
  Pose inWorld;
  // The result is baseInWorld * inBase: the quarter turn carries 5 along x to 5 along y, and the
  // base's own 10 along x is added, giving (10, 5, 0).
  EXPECT_EQ(ToReference(baseInWorld, inBase, inWorld), 1);
  ExpectPoseNear(inWorld, Pose(10, 5, 0, 90, 0, 0), 1e-8, "to reference");
  Pose back;
  EXPECT_EQ(FromReference(baseInWorld, inWorld, back), 1);
  ExpectPoseNear(back, inBase, 1e-9, "from reference");
}

TEST(Reference, RoundTripsForGeneralPoses) {
  const Pose references[] = {Pose(100, 200, 300, 30, -20, 45), Pose(-5, 0, 12, 170, 85, -100), Pose()};
  // The compared poses have B at 20 and -60, clear of ±90, where A is set to 0 and the angles
  // would not come back one by one.
  const Pose poses[] = {Pose(1, 2, 3, 10, 20, 30), Pose(-40, 50, 0, -150, -60, 170)};
  for (const Pose& reference : references) {
    for (const Pose& pose : poses) {
      const std::string label = reference.ToString() + " / " + pose.ToString();
      Pose outer, back, inner, again;
      ToReference(reference, pose, outer);
      FromReference(reference, outer, back);
      ExpectPoseNear(back, pose, 1e-9, "to then from, " + label);
      FromReference(reference, pose, inner);
      ToReference(reference, inner, again);
      ExpectPoseNear(again, pose, 1e-9, "from then to, " + label);
    }
  }
}

TEST(Reference, OutputMayBeTheInputPose) {
  const Pose reference(100, 200, 300, 30, -20, 45);
  const Pose pose(1, 2, 3, 10, 20, 30);
  Pose expected;
  ToReference(reference, pose, expected);
  Pose inPlace = pose;
  // Input and output are the same object, so the input has to be used up before the first field is
  // written. Exact equality with the separate output shows that no half-written pose was read.
  ToReference(reference, inPlace, inPlace);
  ExpectPoseEqual(inPlace, expected, "to reference in place");
  FromReference(reference, inPlace, inPlace);
  ExpectPoseNear(inPlace, pose, 1e-9, "from reference in place");
}

TEST(ChangeReference, ZeroReferences) {
  const Pose pose(12, -30, 45, 20, -35, 150);
  const Pose zero;
  ExpectPoseNear(ChangePoseReference(pose, zero, zero, zero, zero, "BAS", "BAS"), pose, 1e-9, "BAS, BAS");
  ExpectPoseNear(ChangePoseReference(pose, zero, zero, zero, zero, "TCP", "TCP"), pose, 1e-9, "TCP, TCP");
  // One "TCP" alone leaves a single inversion in the result, while "TCP" on both sides cancels
  // out. Lower case or a trailing blank does not count as "TCP", as the last case shows.
  ExpectPoseNear(ChangePoseReference(pose, zero, zero, zero, zero, "TCP", "BAS"), pose.Inverse(), 1e-9,
                 "TCP, BAS");
  ExpectPoseNear(ChangePoseReference(pose, zero, zero, zero, zero, "BAS", "TCP"), pose.Inverse(), 1e-9,
                 "BAS, TCP");
  ExpectPoseNear(ChangePoseReference(pose, zero, zero, zero, zero, "tcp", "TCP "), pose, 1e-9, "tcp, TCP blank");
}

TEST(ChangeReference, CarriesLeftAndRightFrames) {
  const Pose zero;
  // Left: from a base turned a quarter about z to the world; right: the tool
  // frame moves from 5 along z back to the flange.
  const Pose moved = ChangePoseReference(Pose(1, 0, 0, 0, 0, 0), Pose(0, 0, 0, 90, 0, 0), zero,
                                         Pose(0, 0, 5, 0, 0, 0), zero, "BAS", "BAS");
  // The left frame turns (1, 0, 0) into (0, 1, 0) and adds A = 90; undoing the old right frame
  // then takes 5 off along z.
  ExpectPoseNear(moved, Pose(0, 1, -5, 90, 0, 0), 1e-9, "literal");

  // Equal old and new references leave the pose as it is.
  const Pose pose(12, -30, 45, 20, -35, 150);
  const Pose left(100, 200, 300, 30, -20, 45);
  const Pose right(-5, 0, 12, 170, 85, -100);
  ExpectPoseNear(ChangePoseReference(pose, left, left, right, right, "BAS", "BAS"), pose, 1e-9, "same references");

  // Moving the left reference to the world is ToReference.
  Pose inWorld;
  ToReference(left, pose, inWorld);
  ExpectPoseNear(ChangePoseReference(pose, left, zero, zero, zero, "BAS", "BAS"), inWorld, 1e-9, "to world");
}

TEST(ShiftByPoses, DisplacementBetweenTwoPosesAppliedInTheTool) {
  const Pose from(5, 5, 0, 0, 0, 0);
  const Pose to(15, 5, 0, 0, 0, 0);
  // The displacement is inverse(from) * to, here 10 along x without a turn. That equals kAlongX,
  // so the results match the tool rows of the first table.
  ExpectPoseNear(ShiftPoseInToolByPoses(kTurned, from, to, "BAS"), Pose(100, 10, 0, 90, 0, 0), 1e-6, "BAS");
  ExpectPoseNear(ShiftPoseInToolByPoses(kTurned, from, to, "TCP"), Pose(90, 0, 0, 90, 0, 0), 1e-6, "TCP");

  const Pose pose(12, -30, 45, 20, -35, 150);
  const Pose taught(100, 200, 300, 30, -20, 45);
  ExpectPoseNear(ShiftPoseInToolByPoses(pose, taught, taught, "BAS"), pose, 1e-9, "no displacement");
  // The displacement is measured in the axes of `from`: turning both ends
  // about the same base frame does not change it.
  const Pose turnedFrom = taught * from;
  // In inverse(taught * from) * (taught * to) the common factor cancels and leaves inverse(from) *
  // to.
  const Pose turnedTo = taught * to;
  ExpectPoseNear(ShiftPoseInToolByPoses(kTurned, turnedFrom, turnedTo, "BAS"), Pose(100, 10, 0, 90, 0, 0), 1e-6,
                 "from and to in a turned base");
}

}  // namespace
}  // namespace vantrel
