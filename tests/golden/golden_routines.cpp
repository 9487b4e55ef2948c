/*
 * Builds the table of numeric routines for the golden tests, from the exported shifts down to
 * least squares. An entry joins a generator of random inputs and a function returning edge inputs
 * with an evaluator, which unpacks a flat row of doubles, calls the routine and returns its
 * results as another flat row. These functions must agree on the layout of the row, because values
 * are found by index alone. Random inputs are drawn from the caller's generator, so changing the
 * number or order of draws changes the inputs that follow. The helpers at the end write, read and
 * compare doubles exactly.
 */
#include "tests/golden/golden_routines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "exports/vantrel.h"
#include "frames/frame.h"
#include "frames/pose.h"
#include "frames/shift.h"
#include "kinematics/arm_geometry.h"
#include "kinematics/axis_angles.h"
#include "kinematics/configured_pose.h"
#include "numeric/matrix.h"
#include "numeric/vector.h"
#include "points/point.h"
#include "points/three_point_frame.h"
#include "solvers/best_fit.h"
#include "solvers/point_in_two_poses.h"
#include "solvers/tool_axis_orientation.h"
#include "solvers/tool_point.h"

namespace vantrel {
namespace testing {

// Steps a 64-bit linear congruential state, then scales its top 53 bits by 2^53 to a number in [0,
// 1). All arithmetic is spelled out here, so the sequence does not depend on how a standard
// library implements its distributions. The unit stays below 1, but rounding in the last line can
// still return high itself.
double GoldenRandom::Uniform(double low, double high) {
  state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
  const double unit = static_cast<double>(state_ >> 11) / 9007199254740992.0;
  return low + (high - low) * unit;
}

namespace {

using Inputs = std::vector<double>;
using Outputs = std::vector<double>;
using Rows = std::vector<Inputs>;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Takes six draws in the order X, Y, Z, A, B, C. B runs to ±120, beyond ±90, so that poses come up
// whose angles need not return unchanged from a frame.
void AppendRandomPose(GoldenRandom& random, Inputs& in) {
  for (int i = 0; i < 3; ++i) in.push_back(random.Uniform(-1500.0, 1500.0));
  in.push_back(random.Uniform(-180.0, 180.0));
  in.push_back(random.Uniform(-120.0, 120.0));
  in.push_back(random.Uniform(-180.0, 180.0));
}

void AppendRandomPoint(GoldenRandom& random, Inputs& in, double range) {
  for (int i = 0; i < 3; ++i) in.push_back(random.Uniform(-range, range));
}

// Reads six values from index at on without a bounds check; the row must hold at least at + 6
// values.
Pose PoseAt(const Inputs& in, size_t at) {
  return Pose(in[at], in[at + 1], in[at + 2], in[at + 3], in[at + 4], in[at + 5]);
}

Point PointAt(const Inputs& in, size_t at) { return Point(in[at], in[at + 1], in[at + 2]); }

void AppendPose(Outputs& out, const Pose& p) {
  out.insert(out.end(), {p.X, p.Y, p.Z, p.A, p.B, p.C});
}

void AppendPoint(Outputs& out, const Point& p) {
  for (int i = 1; i <= 3; ++i) out.push_back(p[i]);
}

// Writes twelve values row by row. The fourth row is left out, so a difference there would not
// show in the results.
void AppendFrameRows(Outputs& out, const Matrix& m) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) out.push_back(m[i][j]);
}

// Poses at the angle singularities and wrap-arounds, and a non-finite angle.
Rows EdgePoses() {
  return {{0, 0, 0, 0, 0, 0},
          {100, 0, 0, 90, 0, 0},
          {1, 2, 3, 180, 0, 0},
          {1, 2, 3, 0, 0, 180},
          {0, 0, 0, 30, 90, 40},
          {0, 0, 0, 30, -90, 40},
          {0, 0, 0, 90, 89.995, 0},
          {0, 0, 0, 30, 120, 40},
          {1, 2, 3, 10, 20, 30},
          {5, 6, 7, kNaN, 0, 0}};
}

// Pairs of edge poses, each with a regular partner.
Rows EdgePosePairs() {
  // Gives two rows per edge pose, once as the first and once as the second operand, since the
  // products depend on the order. The ten edge poses make twenty rows.
  Rows rows;
  const Inputs partner = {10, 0, 0, 0, 0, 0};
  for (const Inputs& edge : EdgePoses()) {
    Inputs row = edge;
    row.insert(row.end(), partner.begin(), partner.end());
    rows.push_back(row);
    row = partner;
    row.insert(row.end(), edge.begin(), edge.end());
    rows.push_back(row);
  }
  return rows;
}

// ---- exported functions: offset (and base) first, then the pose

template <int Mode>
Outputs EvaluateShiftInBase(const Inputs& in) {
  // The exported function reads the pose through these pointers and writes the result back to the
  // same six variables. The mode is a template argument, so that each mode has its own function
  // with the signature the table needs.
  double p[6] = {in[6], in[7], in[8], in[9], in[10], in[11]};
  ShiftInBase(Mode, in[0], in[1], in[2], in[3], in[4], in[5], &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
  return Outputs(p, p + 6);
}

template <int Mode>
Outputs EvaluateShiftInTool(const Inputs& in) {
  double p[6] = {in[6], in[7], in[8], in[9], in[10], in[11]};
  ShiftInTool(Mode, in[0], in[1], in[2], in[3], in[4], in[5], &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
  return Outputs(p, p + 6);
}

template <int Mode>
Outputs EvaluateShiftInWorld(const Inputs& in) {
  // The pose comes last in the row: offset at 0, base at 6, pose at 12.
  double p[6] = {in[12], in[13], in[14], in[15], in[16], in[17]};
  ShiftInWorld(Mode, in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8], in[9], in[10], in[11], &p[0],
               &p[1], &p[2], &p[3], &p[4], &p[5]);
  return Outputs(p, p + 6);
}

void RandomPosePair(GoldenRandom& random, Inputs& in) {
  AppendRandomPose(random, in);
  AppendRandomPose(random, in);
}

void RandomPoseTriple(GoldenRandom& random, Inputs& in) {
  AppendRandomPose(random, in);
  AppendRandomPose(random, in);
  AppendRandomPose(random, in);
}

Rows EdgePoseTriples() {
  Rows rows;
  for (const Inputs& pair : EdgePosePairs()) {
    // Puts a quarter turn about z in the offset's place, so the pairs that follow become base and
    // pose of an 18-value row.
    Inputs row = {0, 0, 0, 90, 0, 0};
    row.insert(row.end(), pair.begin(), pair.end());
    rows.push_back(row);
  }
  return rows;
}

Outputs EvaluateVBInterface(const Inputs& in) {
  // Starts at zero, so outputs the function leaves alone are recorded as zeros and not as
  // indeterminate values.
  double r[6] = {0, 0, 0, 0, 0, 0};
  VBInterface(in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8], in[9], in[10], in[11], in[12], in[13],
              in[14], in[15], in[16], in[17], &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
  return Outputs(r, r + 6);
}

Rows EdgeTaughtPoses() {
  // Three taught poses per row, with their positions at 0, 6 and 12. The first three rows span a
  // plane. The fourth has all positions on the z axis, the fifth repeats the first position as the
  // third, and the sixth repeats it as the second, so no plane is defined.
  return {{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
          {10, 20, 30, 1, 2, 3, 10, 25, 30, 4, 5, 6, 0, 20, 30, 7, 8, 9},
          {0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 5, 3, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0},
          {1, 1, 1, 0, 0, 0, 2, 3, 4, 0, 0, 0, 1, 1, 1, 0, 0, 0},
          {1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 2, 3, 4, 0, 0, 0}};
}

// ---- pose algebra and conversions

void RandomPose(GoldenRandom& random, Inputs& in) { AppendRandomPose(random, in); }

// Random poses with two of their values replaced by non-finite ones or by
// ones whose radians or products overflow: where the not-a-numbers' signs
// depend on the order of every operation.
void ReplaceTwoValuesByNonFinite(GoldenRandom& random, Inputs& in) {
  const double kInf = std::numeric_limits<double>::infinity();
  const double kValues[] = {kNaN, -kNaN, kInf, -kInf, 1e308, -1e308};
  for (int n = 0; n < 2; ++n) {
    // Taking 1e-9 off the upper end keeps the truncated index in range even if the draw rounds up:
    // 12 values give 0 to 11. Both rounds can hit the same field, and then the later value stands.
    const size_t field = static_cast<size_t>(random.Uniform(0.0, static_cast<double>(in.size()) - 1e-9));
    const size_t value = static_cast<size_t>(random.Uniform(0.0, 6.0 - 1e-9));
    in[field] = kValues[value];
  }
}

// A not-a-number A beside a B whose radians overflow, on either side.
Rows NonFiniteEdgePairs() {
  const Inputs odd = {1788.65631477648, 976.30441900975802, 274.75847678369018, kNaN, -1e308, -127.19226764175102};
  const Inputs regular = {874.23900158550077, 518.75035434338724, -1927.332437957944, -224.59095235248122,
                          -370.75407850483424, 360.64896999632242};
  Inputs oddFirst = odd, regularFirst = regular;
  oddFirst.insert(oddFirst.end(), regular.begin(), regular.end());
  regularFirst.insert(regularFirst.end(), odd.begin(), odd.end());
  return {oddFirst, regularFirst};
}

void RandomNonFinitePosePair(GoldenRandom& random, Inputs& in) {
  RandomPosePair(random, in);
  ReplaceTwoValuesByNonFinite(random, in);
}

void RandomNonFinitePose(GoldenRandom& random, Inputs& in) {
  RandomPose(random, in);
  ReplaceTwoValuesByNonFinite(random, in);
}

Outputs EvaluatePoseProduct(const Inputs& in) {
  Outputs out;
  AppendPose(out, PoseAt(in, 0) * PoseAt(in, 6));
  return out;
}

Outputs EvaluatePoseInverse(const Inputs& in) {
  Outputs out;
  AppendPose(out, PoseAt(in, 0).Inverse());
  return out;
}

Outputs EvaluateFrameFromPose(const Inputs& in) {
  Outputs out;
  const Frame f(PoseAt(in, 0));
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) out.push_back(f[i][j]);
  return out;
}

// Rows 1 to 3 of a matrix near a rotation: a pose's frame with disturbed elements.
void RandomNearRotation(GoldenRandom& random, Inputs& in) {
  Inputs pose;
  AppendRandomPose(random, pose);
  const Frame f(PoseAt(pose, 0));
  // Half of the matrices are disturbed by at most 1e-7, far below a length error of 1e-5, and half
  // by up to 1e-4, far above it, so that both outcomes of the orthogonality test occur. The draw
  // comes before the twelve element draws and must stay there to keep the sequence.
  const double disturbance = random.Uniform(0.0, 1.0) < 0.5 ? 1e-7 : 1e-4;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) in.push_back(f[i][j] + random.Uniform(-disturbance, disturbance));
}

Matrix FrameRowsAt(const Inputs& in) {
  // The twelve values lie row by row: element (2, 3) is in[1 * 4 + 2] = in[6]. In the fourth row
  // only the corner is set here; the other three elements keep what a new Matrix holds.
  Matrix m(4, 4);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) m[i][j] = in[static_cast<size_t>((i - 1) * 4 + (j - 1))];
  m[4][4] = 1.0;
  return m;
}

Rows EdgeFrameRows() {
  // In order: a block scaled by 2, a block whose first two rows are equal and so has no inverse, a
  // clean quarter turn about z, a quarter turn about y where A and C cannot be told apart, and
  // that same turn with two elements off by 1e-5.
  return {{2, 0, 0, 1, 0, 2, 0, 2, 0, 0, 2, 3},
          {0.7071067811865476, 0.7071067811865476, 0, 0, 0.7071067811865476, 0.7071067811865476, 0, 0, 0, 0, 1, 0},
          {0, -1, 0, 5, 1, 0, 0, 6, 0, 0, 1, 7},
          {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0},
          {1e-5, 0, 1, 0, 0, 1, 0, 0, -1, 0, 1e-5, 0}};
}

// The validating conversion of a matrix, then the pose it describes.
Outputs EvaluatePoseFromMatrix(const Inputs& in) {
  Outputs out;
  AppendPose(out, Pose(Frame(FrameRowsAt(in))));
  return out;
}

Outputs EvaluateFrameInverse(const Inputs& in) {
  Outputs out;
  AppendFrameRows(out, Frame(FrameRowsAt(in)).Inverse());
  return out;
}

Outputs EvaluateOrthonormalize(const Inputs& in) {
  Frame f(FrameRowsAt(in));
  f.Orthonormalize();
  Outputs out;
  AppendFrameRows(out, f);
  // The outcome of the orthogonality test travels as 1 or 0 at the end of the row, so it is
  // compared like the other numbers.
  out.push_back(f.IsRotationOrthogonal() ? 1.0 : 0.0);
  return out;
}

void RandomAxisAngle(GoldenRandom& random, Inputs& in) {
  AppendRandomPoint(random, in, 3.0);
  in.push_back(random.Uniform(-360.0, 360.0));
}

Rows EdgeAxisAngles() {
  // The axes need not have unit length: the first has length 2, and the last is all zeros and
  // gives no direction.
  return {{0, 0, 2, 90}, {1, 0, 0, 90}, {1, 1, 1, 120}, {0, 0, 1, 180}, {0, 0, 0, 30}};
}

Outputs EvaluateRotationFrame(const Inputs& in) {
  Vector axis(3);
  for (int i = 1; i <= 3; ++i) axis[i] = in[static_cast<size_t>(i - 1)];
  Outputs out;
  AppendFrameRows(out, Frame(axis, in[3]));
  return out;
}

// pose, leftOld, leftNew, rightOld, rightNew, then 1 for "TCP" in and out.
void RandomReferenceChange(GoldenRandom& random, Inputs& in) {
  // Five poses fill indexes 0 to 29, and the two flags land at 30 and 31, where the evaluator
  // looks for them. They are drawn separately, so all four combinations of "TCP" and "BAS" can
  // occur.
  for (int k = 0; k < 5; ++k) AppendRandomPose(random, in);
  in.push_back(random.Uniform(0.0, 1.0) < 0.5 ? 1.0 : 0.0);
  in.push_back(random.Uniform(0.0, 1.0) < 0.5 ? 1.0 : 0.0);
}

Outputs EvaluateChangePoseReference(const Inputs& in) {
  Outputs out;
  AppendPose(out, ChangePoseReference(PoseAt(in, 0), PoseAt(in, 6), PoseAt(in, 12), PoseAt(in, 18), PoseAt(in, 24),
                                      in[30] == 1.0 ? "TCP" : "BAS", in[31] == 1.0 ? "TCP" : "BAS"));
  return out;
}

// Stands in the table where a routine has random inputs only, so that the entry still holds a
// function to call.
Rows NoEdges() { return {}; }

// ---- points, frames from points, fits

// origin, a point on X, a point in XY, then the tolerance in degrees.
void RandomThreePoints(GoldenRandom& random, Inputs& in) {
  for (int k = 0; k < 3; ++k) AppendRandomPoint(random, in, 1000.0);
  in.push_back(1.0);
}

Rows EdgeThreePoints() {
  // Besides regular points there are three on one line, a third point equal to the origin, a
  // second point equal to the origin, and a third point in the opposite direction of the second.
  // In the seventh row the third point lies only about 0.57 degrees off the X axis, atan(0.01),
  // which is under the tolerance of 1.
  return {{0, 0, 0, 1, 0, 0, 0, 1, 0, 1.0},   {10, 20, 30, 10, 25, 30, 0, 20, 30, 1.0},
          {0, 0, 0, 2, 0, 0, 5, 3, 0, 1.0},   {0, 0, 0, 0, 0, 1, 0, 0, 2, 1.0},
          {1, 1, 1, 2, 3, 4, 1, 1, 1, 1.0},   {1, 1, 1, 1, 1, 1, 2, 3, 4, 1.0},
          {0, 0, 0, 1, 0, 0, 1, 0.01, 0, 1.0}, {0, 0, 0, 1, 0, 0, -1, 0, 0, 1.0}};
}

Outputs EvaluateFrameFromThreePoints(const Inputs& in) {
  // The points are counted from 1, so element 0 is only a filler.
  const Point points[4] = {Point(), PointAt(in, 0), PointAt(in, 3), PointAt(in, 6)};
  Pose result;
  const int indicator = FrameFromThreePoints(points, in[9], &result);
  Outputs out;
  AppendPose(out, result);
  out.push_back(indicator);
  return out;
}

// A random rigid motion applied to four random points, with a little noise:
// first[1..4] (12 values), second[1..4] (12), threshold.
void RandomPointSets(GoldenRandom& random, Inputs& in) {
  Inputs motion;
  AppendRandomPose(random, motion);
  const Frame secondInFirst(PoseAt(motion, 0));
  Inputs second;
  for (int k = 0; k < 4; ++k) AppendRandomPoint(random, second, 500.0);
  // With a noise of 0.05 per coordinate a point moves by at most about 0.087, the root of 3 times
  // 0.05, which is below the threshold of 0.1. The noise is drawn even when it is zero, so both
  // cases use up the same number of draws.
  const double noise = random.Uniform(0.0, 1.0) < 0.5 ? 0.0 : 0.05;
  for (int k = 0; k < 4; ++k) {
    const Point mapped = TransformPoint(secondInFirst, PointAt(second, static_cast<size_t>(3 * k)));
    for (int i = 1; i <= 3; ++i) in.push_back(mapped[i] + random.Uniform(-noise, noise));
  }
  in.insert(in.end(), second.begin(), second.end());
  in.push_back(0.1);
}

Outputs EvaluateBestFitFromFourPoints(const Inputs& in) {
  Point first[5], second[5];
  for (int k = 1; k <= 4; ++k) {
    first[k] = PointAt(in, static_cast<size_t>(3 * (k - 1)));
    second[k] = PointAt(in, static_cast<size_t>(12 + 3 * (k - 1)));
  }
  Pose pose;
  int indicator = -1;
  const int far = BestFitFromFourPoints(first, second, in[24], &pose, &indicator);
  Outputs out;
  AppendPose(out, pose);
  out.push_back(indicator);
  out.push_back(far);
  // Both point sets are recorded after the call, so a change the fit makes to its arrays becomes
  // part of the result.
  for (int k = 1; k <= 4; ++k) AppendPoint(out, first[k]);
  for (int k = 1; k <= 4; ++k) AppendPoint(out, second[k]);
  return out;
}

// Four flange poses that hold one tool point at one place, with a little noise.
void RandomToolPoses(GoldenRandom& random, Inputs& in) {
  Inputs tool, place;
  AppendRandomPoint(random, tool, 200.0);
  AppendRandomPoint(random, place, 1000.0);
  for (int k = 0; k < 4; ++k) {
    // Values in a braced list are evaluated from left to right, which fixes the order of the three
    // draws. As arguments of an ordinary function call they could be drawn in another order on
    // another compiler.
    Inputs orientation = {0, 0, 0, random.Uniform(-180, 180), random.Uniform(-60, 60), random.Uniform(-180, 180)};
    const Frame rotation(PoseAt(orientation, 0));
    const Point turned = TransformPoint(rotation, PointAt(tool, 0));
    // The flange origin is place - R * tool, so that adding R * tool leads back to the same place
    // for each of the four orientations, up to 0.01 per coordinate. The orientation pose has no
    // translation, so TransformPoint above only turns the tool point.
    for (int i = 1; i <= 3; ++i)
      in.push_back(place[static_cast<size_t>(i - 1)] - turned[i] + random.Uniform(-0.01, 0.01));
    in.insert(in.end(), orientation.begin() + 3, orientation.end());
  }
}

Rows EdgeToolPoses() {
  // Four equal poses say nothing about the tool point. In the second row the poses turn about z
  // only, so the tool's z component stays undetermined.
  return {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0, 10, 0, 0, 90, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 0, 45, 0, 0}};
}

Outputs EvaluateToolPointFromFourPoses(const Inputs& in) {
  Pose poses[5];
  for (int k = 1; k <= 4; ++k) poses[k] = PoseAt(in, static_cast<size_t>(6 * (k - 1)));
  Vector x(3);
  const double residual = ToolPointFromFourPoses(poses, x);
  Outputs out;
  for (int i = 1; i <= 3; ++i) out.push_back(x[i]);
  out.push_back(residual);
  return out;
}

// pose, restrict, useInverse, 1 for the 'X' axis.
void RandomToolAxis(GoldenRandom& random, Inputs& in) {
  AppendRandomPose(random, in);
  in.push_back(random.Uniform(0.0, 1.0) < 0.5 ? 1.0 : 0.0);
  in.push_back(random.Uniform(0.0, 1.0) < 0.5 ? 1.0 : 0.0);
  in.push_back(random.Uniform(0.0, 1.0) < 0.5 ? 1.0 : 0.0);
}

Outputs EvaluateOrientationFromToolAxis(const Inputs& in) {
  Outputs out;
  AppendPose(out, OrientationFromToolAxis(PoseAt(in, 0), static_cast<int>(in[6]), static_cast<int>(in[7]),
                                          in[8] == 1.0 ? 'X' : 'Z'));
  return out;
}

// point, first, second, reference, tol.
void RandomPointInTwoPoses(GoldenRandom& random, Inputs& in) {
  AppendRandomPoint(random, in, 1000.0);
  for (int k = 0; k < 3; ++k) AppendRandomPose(random, in);
  in.push_back(1.0);
}

Rows EdgePointInTwoPoses() {
  // In the first row the point coincides with the origin of the first pose. In the second it lies
  // at 10, midway between the two origins at 0 and 20.
  return {{5, 5, 5, 5, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0},
          {10, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0}};
}

Outputs EvaluateFrameFromPointInTwoPoses(const Inputs& in) {
  // Starts at -1 in all fields, so a call that leaves the result unwritten can be told from one
  // that returns a zero pose.
  Pose result(-1, -1, -1, -1, -1, -1);
  const int status = FrameFromPointInTwoPoses(PointAt(in, 0), PoseAt(in, 3), PoseAt(in, 9), PoseAt(in, 15), in[21],
                                              &result);
  Outputs out;
  AppendPose(out, result);
  out.push_back(status);
  return out;
}

// ---- arm kinematics: geometry (20), root, base, tool (18), target (6),
// configuration bits, axis sign bits.

void AppendMidSizeArm(Inputs& in) {
  in.insert(in.end(), {150.0, 600.0, 120.0, 640.0, 100.0, 450.0});
  // Each set of limits has seven values, because axes count from 1 and element 0 is a filler. With
  // the six lengths this makes the 20 geometry values.
  in.insert(in.end(), {0.0, 185.0, 65.0, 155.0, 350.0, 130.0, 350.0});
  in.insert(in.end(), {0.0, -185.0, -140.0, -120.0, -350.0, -130.0, -350.0});
}

void RandomArmTarget(GoldenRandom& random, Inputs& in) {
  AppendMidSizeArm(in);
  in.insert(in.end(), {0, 0, 0, 0, 0, 0});
  in.insert(in.end(), {random.Uniform(-50, 50), random.Uniform(-50, 50), 0, random.Uniform(-20, 20), 0, 0});
  in.insert(in.end(), {0, 0, 150.0, 0, 0, 0});
  const double radius = random.Uniform(500.0, 1200.0);
  const double heading = random.Uniform(-3.0, 3.0);
  // Choosing radius and heading instead of x and y keeps the target between 500 and 1200 from the
  // z axis. The braces also fix the order of the four draws.
  in.insert(in.end(), {radius * std::cos(heading), radius * std::sin(heading), random.Uniform(0.0, 1200.0),
                       random.Uniform(-180, 180), random.Uniform(-80, 80), random.Uniform(-180, 180)});
  // Rounding down gives whole numbers, 0 to 7 for three configuration bits and 0 to 63 for six
  // sign bits. They go to indexes 44 and 45, where they are cast to 16-bit integers.
  in.push_back(std::floor(random.Uniform(0.0, 8.0)));
  in.push_back(std::floor(random.Uniform(0.0, 64.0)));
}

Outputs EvaluateAxisAnglesFromPose(const Inputs& in) {
  // The empty braces set members that are not assigned below to zero.
  ArmGeometry arm{};
  arm.shoulderOffset = in[0];
  arm.upperArmLength = in[1];
  arm.forearmOffset = in[2];
  arm.forearmLength = in[3];
  arm.flangeDistance = in[4];
  arm.shoulderHeight = in[5];
  for (int i = 0; i < 7; ++i) {
    arm.upperLimits[i] = in[static_cast<size_t>(6 + i)];
    arm.lowerLimits[i] = in[static_cast<size_t>(13 + i)];
  }
  const Pose frames[3] = {PoseAt(in, 20), PoseAt(in, 26), PoseAt(in, 32)};
  const ConfiguredPose target(PoseAt(in, 38), static_cast<uint16_t>(in[44]), static_cast<uint16_t>(in[45]));
  double axes[7] = {0, 0, 0, 0, 0, 0, 0};
  const int reached = AxisAnglesFromPose(&arm, frames, &target, axes);
  // Axis 1 is at index 1, so element 0 is skipped. The axes start at zero, so values not written
  // by a failed call are recorded as zeros, followed by the return value.
  Outputs out(axes + 1, axes + 7);
  out.push_back(reached);
  return out;
}

// ---- numeric core

void RandomSquare4(GoldenRandom& random, Inputs& in) {
  for (int k = 0; k < 16; ++k) in.push_back(random.Uniform(-10.0, 10.0));
}

Rows EdgeSquare4() {
  // The first matrix is singular, its second row being twice the first. The second has an inverse
  // but only zeros on the diagonal, so elimination has to exchange rows. The third is twice the
  // identity, with 0.5 on the diagonal of its inverse.
  return {{1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 0, 0, 0, 1, 0},
          {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0},
          {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2}};
}

Outputs EvaluateMatrixInverse(const Inputs& in) {
  Matrix m(4, 4);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) m[i][j] = in[static_cast<size_t>((i - 1) * 4 + (j - 1))];
  const Matrix inverse = m.Inverse();
  Outputs out;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) out.push_back(inverse[i][j]);
  return out;
}

// A 6 × 3 system and its right-hand side; every fourth one has a dependent column.
void RandomSystem(GoldenRandom& random, Inputs& in) {
  const bool dependent = random.Uniform(0.0, 1.0) < 0.25;
  for (int i = 0; i < 6; ++i) {
    const double a = random.Uniform(-5.0, 5.0);
    const double b = random.Uniform(-5.0, 5.0);
    in.push_back(a);
    in.push_back(b);
    // A dependent third column takes no draw, so such a system uses six draws fewer and the inputs
    // after it shift accordingly.
    in.push_back(dependent ? a + 2.0 * b : random.Uniform(-5.0, 5.0));
  }
  for (int i = 0; i < 6; ++i) in.push_back(random.Uniform(-5.0, 5.0));
}

Matrix SystemAt(const Inputs& in, Vector& b) {
  Matrix A(6, 3);
  for (int i = 1; i <= 6; ++i) {
    // The matrix fills indexes 0 to 17 row by row and the right-hand side 18 to 23. The caller's b
    // must already have six elements.
    for (int j = 1; j <= 3; ++j) A[i][j] = in[static_cast<size_t>((i - 1) * 3 + (j - 1))];
    b[i] = in[static_cast<size_t>(18 + i - 1)];
  }
  return A;
}

Outputs EvaluateSolveLeastSquares(const Inputs& in) {
  Vector b(6);
  const Matrix A = SystemAt(in, b);
  Vector x(3);
  // Starts at -1, so a determinant that is not written differs from one that is written as zero.
  double det = -1.0;
  const double residual = A.SolveLeastSquares(x, b, &det);
  Outputs out;
  for (int i = 1; i <= 3; ++i) out.push_back(x[i]);
  out.push_back(residual);
  out.push_back(det);
  return out;
}

Outputs EvaluateSolveLeastSquaresPivoted(const Inputs& in) {
  Vector b(6);
  const Matrix A = SystemAt(in, b);
  Vector x(3), flags(3);
  const double residual = A.SolveLeastSquaresPivoted(x, b, 0.05, flags);
  Outputs out;
  for (int i = 1; i <= 3; ++i) out.push_back(x[i]);
  for (int i = 1; i <= 3; ++i) out.push_back(flags[i]);
  out.push_back(residual);
  return out;
}

}  // namespace

const std::vector<GoldenRoutine>& GoldenRoutines() {
  // Built once on the first call and not changed afterwards, so references and pointers to its
  // entries stay valid. Names have to be unique, because the lookup returns the first match. The
  // non-finite entries reuse evaluators from above with other inputs and set the last member.
  static const std::vector<GoldenRoutine> routines = {
      {"ShiftInBase/0", RandomPosePair, EdgePosePairs, EvaluateShiftInBase<0>},
      {"ShiftInBase/1", RandomPosePair, EdgePosePairs, EvaluateShiftInBase<1>},
      {"ShiftInTool/0", RandomPosePair, EdgePosePairs, EvaluateShiftInTool<0>},
      {"ShiftInTool/1", RandomPosePair, EdgePosePairs, EvaluateShiftInTool<1>},
      {"ShiftInWorld/0", RandomPoseTriple, EdgePoseTriples, EvaluateShiftInWorld<0>},
      {"ShiftInWorld/1", RandomPoseTriple, EdgePoseTriples, EvaluateShiftInWorld<1>},
      {"VBInterface", RandomPoseTriple, EdgeTaughtPoses, EvaluateVBInterface},
      {"Pose*Pose", RandomPosePair, EdgePosePairs, EvaluatePoseProduct},
      {"Pose::Inverse", RandomPose, EdgePoses, EvaluatePoseInverse},
      {"Frame(Pose)", RandomPose, EdgePoses, EvaluateFrameFromPose},
      {"Pose(Frame(Matrix))", RandomNearRotation, EdgeFrameRows, EvaluatePoseFromMatrix},
      {"Frame::Inverse", RandomNearRotation, EdgeFrameRows, EvaluateFrameInverse},
      {"Frame::Orthonormalize", RandomNearRotation, EdgeFrameRows, EvaluateOrthonormalize},
      {"Frame(axis,angle)", RandomAxisAngle, EdgeAxisAngles, EvaluateRotationFrame},
      {"ChangePoseReference", RandomReferenceChange, NoEdges, EvaluateChangePoseReference},
      {"FrameFromThreePoints", RandomThreePoints, EdgeThreePoints, EvaluateFrameFromThreePoints},
      {"BestFitFromFourPoints", RandomPointSets, NoEdges, EvaluateBestFitFromFourPoints},
      {"ToolPointFromFourPoses", RandomToolPoses, EdgeToolPoses, EvaluateToolPointFromFourPoses},
      {"OrientationFromToolAxis", RandomToolAxis, NoEdges, EvaluateOrientationFromToolAxis},
      {"FrameFromPointInTwoPoses", RandomPointInTwoPoses, EdgePointInTwoPoses, EvaluateFrameFromPointInTwoPoses},
      {"AxisAnglesFromPose", RandomArmTarget, NoEdges, EvaluateAxisAnglesFromPose},
      {"Matrix::Inverse", RandomSquare4, EdgeSquare4, EvaluateMatrixInverse},
      {"SolveLeastSquares", RandomSystem, NoEdges, EvaluateSolveLeastSquares},
      {"SolveLeastSquaresPivoted", RandomSystem, NoEdges, EvaluateSolveLeastSquaresPivoted},
      {"Pose*Pose/non-finite", RandomNonFinitePosePair, NonFiniteEdgePairs, EvaluatePoseProduct, true},
      {"Pose::Inverse/non-finite", RandomNonFinitePose, NoEdges, EvaluatePoseInverse, true},
      {"ShiftInBase/0/non-finite", RandomNonFinitePosePair, NonFiniteEdgePairs, EvaluateShiftInBase<0>, true},
  };
  return routines;
}

// Returns null for an unknown name, so callers must test the pointer before using it.
const GoldenRoutine* FindGoldenRoutine(const std::string& name) {
  for (const GoldenRoutine& routine : GoldenRoutines()) {
    if (name == routine.name) return &routine;
  }
  return nullptr;
}

std::string ExactText(double value) {
  char text[64];
  // Hexadecimal notation writes the binary digits as they are, so a finite value survives the trip
  // through text without rounding.
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

bool ParseExact(const std::string& text, double* value) {
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  // Accepts the text only if something was read and nothing is left over, so "1.5x" is refused.
  // The value is written even when the result is false.
  return end != text.c_str() && *end == '\0';
}

bool SameBits(double a, double b) {
  // Two not-a-numbers count as the same if their signs agree, whatever their remaining bits. Other
  // values go by their bits, so 0.0 and -0.0 differ here although == calls them equal.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
  uint64_t bitsA, bitsB;
  // Copying the bytes is the defined way to read a double's bits; a pointer cast would break the
  // aliasing rules.
  std::memcpy(&bitsA, &a, sizeof a);
  std::memcpy(&bitsB, &b, sizeof b);
  return bitsA == bitsB;
}

}  // namespace testing
}  // namespace vantrel
