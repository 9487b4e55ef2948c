// Time per call of the exports and the main toolkit routines, each over a
// table of precomputed random inputs, beside the same pose computations
// written with KDL and with Eigen. Before measuring, the KDL and Eigen
// versions are checked to compute what the library computes.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <random>
#include <streambuf>
#include <vector>

#include "bench/eigen_poses.h"
#include "bench/kdl_poses.h"
#include "bench/libm_floor.h"
#include "bench/ratio_reporter.h"
#include "bench/six_values.h"
#include "exports/pose_list.h"
#include "exports/vantrel.h"
#include "frames/angles.h"
#include "frames/detail/pose_frame.h"
#include "frames/frame.h"
#include "frames/pose.h"
#include "frames/vector3.h"
#include "kinematics/arm_geometry.h"
#include "kinematics/axis_angles.h"
#include "kinematics/configured_pose.h"
#include "platform/console.h"
#include "points/point.h"
#include "points/three_point_frame.h"
#include "solvers/best_fit.h"
#include "solvers/tool_point.h"

namespace vantrel {
namespace bench {
namespace {

// Builds tables of random inputs from a fixed seed, checks on their first entries that the
// library, KDL and Eigen agree, and only then registers and runs the benchmarks. Each benchmark
// steps through its table, so the rows of one computation see the same inputs in the same order.
// Beside them run floors, which time only the mathematical calls of a computation, following short
// scripts read by FloorChain. Inputs() builds the tables on its first use, which the agreement
// check makes before anything is timed. The library's console output is discarded from before the
// check until the end of the run.
constexpr size_t kTableSize = 4096;  // a power of two: the index wraps with a mask
// Must not exceed kTableSize, since the check indexes the tables directly without the mask.
constexpr size_t kChecked = 512;     // inputs on which the three implementations are compared

// One input of the shift exports, as plain six values that all three implementations can take.
// Only the world shifts use baseInWorld, apart from the general floor arguments, which borrow its
// angles.
struct ShiftInputs {
  SixValues baseInWorld, shift, pose;
};

// The points are in elements 1 to 4; element 0 is only a filler, because the code that fills and
// reads these arrays counts from 1. The taught points and tool poses below follow the same
// numbering.
struct PointSets {
  std::array<Point, 5> first, second;
};

// Every vector gets kTableSize entries, and entry k of a floor table is derived from entry k of
// the shifts or triples, so a floor and its computation walk over matching inputs.
struct Tables {
  std::vector<ShiftInputs> shifts;
  std::vector<TaughtTriple> triples;
  std::vector<std::array<Point, 4>> taughtPoints;
  std::vector<PointSets> pointSets;
  std::vector<std::array<Pose, 5>> toolPoses;
  std::vector<ConfiguredPose> armTargets;
  std::vector<FloorInputs> floors;
  // The own arguments of shift * pose, of pose * shift and of the
  // three-point frame.
  std::vector<FloorInputs> shiftTimesPoseFloors, poseTimesShiftFloors, threePointFloors;
};

Pose ToPose(const SixValues& s) { return Pose(s.v[0], s.v[1], s.v[2], s.v[3], s.v[4], s.v[5]); }

// B stays away from ±90 so that every implementation returns the same triple.
SixValues RandomPose(std::mt19937_64& random) {
  // At B = ±90 a rotation fixes only the sum or difference of A and C, so two correct extractions
  // could return different triples.
  std::uniform_real_distribution<double> length(-1500.0, 1500.0), turn(-180.0, 180.0), tilt(-85.0, 85.0);
  return SixValues{{length(random), length(random), length(random), turn(random), tilt(random), turn(random)}};
}

ArmGeometry MidSizeArm() {
  return ArmGeometry{150.0, 600.0, 120.0, 640.0, 100.0, 450.0,
                     {0.0, 185.0, 65.0, 155.0, 350.0, 130.0, 350.0},
                     {0.0, -185.0, -140.0, -120.0, -350.0, -130.0, -350.0}};
}

const Pose kArmFrames[3] = {Pose(0, 0, 0, 0, 0, 0), Pose(0, 0, 0, 0, 0, 0), Pose(0, 0, 150.0, 0, 0, 0)};

// The calls of left * right with the product's own arguments, in the order
// the floor script "ffe" takes them: the six angles of the two frames in
// radians, then the product's A; the arc tangents' y and x for A, B and C.
FloorInputs ProductFloorInputs(const Pose& left, const Pose& right) {
  // The lengths stay zero: the script "ffe" takes no square root.
  FloorInputs in{};
  const Pose* factors[2] = {&left, &right};
  // Each f step takes three angles in turn, so the left factor must fill places 0 to 2 and the
  // right factor places 3 to 5.
  for (int i = 0; i < 2; ++i) {
    in.angles[3 * i] = FrameRadians(factors[i]->A);
    in.angles[3 * i + 1] = FrameRadians(factors[i]->B);
    in.angles[3 * i + 2] = FrameRadians(factors[i]->C);
  }
  // The product is formed with the library's own element routine, so that the arc tangents below
  // get the arguments of the real product.
  const detail::PoseFrame l(left), r(right);
  detail::FrameElements m;
  detail::MultiplyFrameElements(l.elements, r.elements, m);
  const double a = detail::PoseRadiansA(m);
  // The e step takes a single angle, place 6; the other two places only complete the array.
  in.angles[6] = in.angles[7] = in.angles[8] = a;
  const double cA = std::cos(a), sA = std::sin(a);
  // Pairs of y and x in the order the extraction calls atan2. For a turn of 30 degrees about z,
  // m[1][1] = 0.866 and m[2][1] = 0.5, so the first pair gives A = 30 degrees; the second is 0 and
  // 0.866 * 0.866 + 0.5 * 0.5 = 1, giving B = 0.
  const double arguments[6] = {m[2][1], m[1][1], -m[3][1], cA * m[1][1] + sA * m[2][1],
                               sA * m[1][3] - cA * m[2][3], cA * m[2][2] - sA * m[1][2]};
  for (int i = 0; i < 6; ++i) in.elements[i] = arguments[i];
  return in;
}

// Declared ahead of its definition because the floor arguments below are taken from the export's
// result.
SixValues LibraryVBInterface(const TaughtTriple& t);

// The calls of the three-point frame with its own arguments, in the order the
// floor script "ssSASE" takes them: the squared lengths of X and W and of X
// after normalising (the square root of |Y| reuses the first, as a square
// root's time does not depend on its argument), the arc cosine's argument,
// then A and the arc tangents' y and x of the resulting frame (formed again
// from the result, the same elements up to rounding).
FloorInputs ThreePointFloorInputs(const TaughtTriple& t) {
  // FloorChain takes inputs in turn and wraps, which fixes the places used here. For "ssSASE" the
  // four square roots read lengths 0, 1, 2 and again 0, the arc cosine reads element 0, and the
  // extraction reads elements 1 to 6 and angle 0.
  FloorInputs in{};
  double x[3], w[3];
  for (int i = 0; i < 3; ++i) {
    x[i] = t.onXAxis.v[i] - t.origin.v[i];
    w[i] = t.inXYPlane.v[i] - t.origin.v[i];
  }
  // Kept squared because the floor step takes the square root itself.
  in.lengths[0] = Dot3(x, x);
  in.lengths[1] = Dot3(w, w);
  const double length = std::sqrt(in.lengths[0]);
  for (double& component : x) component = component / length;
  in.lengths[2] = Dot3(x, x);
  // The cosine of the angle between X and W. The length of X is divided out once more although it
  // is already close to 1, as in the computation whose calls are being copied.
  in.elements[0] = Dot3(x, w) / (std::sqrt(in.lengths[2]) * std::sqrt(in.lengths[1]));
  const Frame base(ToPose(LibraryVBInterface(t)));
  const double a = detail::PoseRadiansA(base);
  in.angles[0] = a;
  const double cA = std::cos(a), sA = std::sin(a);
  const double arguments[6] = {base[2][1],
                               base[1][1],
                               -base[3][1],
                               cA * base[1][1] + sA * base[2][1],
                               sA * base[1][3] - cA * base[2][3],
                               cA * base[2][2] - sA * base[1][2]};
  // Moved up by one place because the arc cosine has already taken element 0.
  for (int i = 0; i < 6; ++i) in.elements[1 + i] = arguments[i];
  return in;
}

// All draws come from one generator, so adding, removing or reordering a draw changes every later
// value in the tables, and timings from before and after such a change are not on the same inputs.
Tables MakeTables() {
  std::mt19937_64 random(20240601);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Tables t;
  for (size_t k = 0; k < kTableSize; ++k) {
    t.shifts.push_back(ShiftInputs{RandomPose(random), RandomPose(random), RandomPose(random)});
    const TaughtTriple triple{RandomPose(random), RandomPose(random), RandomPose(random)};
    t.triples.push_back(triple);
    // The same triples in the form FrameFromThreePoints takes: the origin in element 1, the point
    // on X in 2, the point in the XY plane in 3.
    t.taughtPoints.push_back({Point(), Point(ToPose(triple.origin)), Point(ToPose(triple.onXAxis)),
                              Point(ToPose(triple.inXYPlane))});

    // Four points and their images under a rigid motion, slightly disturbed.
    const Frame motion(ToPose(RandomPose(random)));
    PointSets sets;
    for (int i = 1; i <= 4; ++i) {
      sets.second[i] = Point(500.0 * unit(random), 500.0 * unit(random), 500.0 * unit(random));
      const Point mapped = TransformPoint(motion, sets.second[i]);
      // Only the first coordinate is disturbed, by less than 0.01, so the second set mapped by the
      // motion no longer matches the first exactly.
      sets.first[i] = Point(mapped[1] + 0.01 * unit(random), mapped[2], mapped[3]);
    }
    t.pointSets.push_back(sets);

    // Four flange poses holding one tool point at one place.
    const Point tool(200.0 * unit(random), 200.0 * unit(random), 100.0 + 100.0 * unit(random));
    const Point place(1000.0 * unit(random), 1000.0 * unit(random), 1000.0 * unit(random));
    std::array<Pose, 5> poses;
    for (int i = 1; i <= 4; ++i) {
      const Pose orientation(0, 0, 0, 360.0 * unit(random) - 180.0, 120.0 * unit(random) - 60.0,
                             360.0 * unit(random) - 180.0);
      const Point turned = TransformPoint(Frame(orientation), tool);
      // The flange position follows from place = position + turned tool. With no turn, a tool at
      // (0, 0, 150) and a place at (500, 0, 300), the flange is at (500, 0, 150).
      poses[i] = Pose(place[1] - turned[1], place[2] - turned[2], place[3] - turned[3], orientation.A, orientation.B,
                      orientation.C);
    }
    t.toolPoses.push_back(poses);

    // Spreads the targets over a ring from 500 to 1200 about the z axis, with headings within 3
    // radians either way and heights from 0 to 1200.
    const double radius = 500.0 + 700.0 * unit(random);
    const double heading = 6.0 * unit(random) - 3.0;
    const Pose target(radius * std::cos(heading), radius * std::sin(heading), 1200.0 * unit(random),
                      360.0 * unit(random) - 180.0, 160.0 * unit(random) - 80.0, 360.0 * unit(random) - 180.0);
    // The second argument cycles through 0 to 7, so each value comes up 4096 / 8 = 512 times in a
    // walk over the table.
    t.armTargets.emplace_back(target, static_cast<uint16_t>(k % 8), static_cast<uint16_t>(0));

    // The floors' arguments: the shift inputs' angles in radians, the
    // rotation elements and squared lengths of the pose's frame.
    const ShiftInputs& in = t.shifts.back();
    FloorInputs floor;
    // Nine angles in the order shift, pose, base. Scripts that need more start again at the first,
    // so the longer floors reuse these angles rather than take those of their intermediate
    // results.
    const SixValues* withAngles[3] = {&in.shift, &in.pose, &in.baseInWorld};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) floor.angles[3 * i + j] = FrameRadians(withAngles[i]->v[3 + j]);
    const Frame poseFrame(ToPose(in.pose));
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) floor.elements[3 * i + j] = poseFrame[i + 1][j + 1];
      // One squared coordinate plus 1, so the argument of the square root is at least 1.
      floor.lengths[i] = in.pose.v[i] * in.pose.v[i] + 1.0;
    }
    t.floors.push_back(floor);
    // The two orders of the product have different angles and elements, so each gets its own
    // table.
    t.shiftTimesPoseFloors.push_back(ProductFloorInputs(ToPose(in.shift), ToPose(in.pose)));
    t.poseTimesShiftFloors.push_back(ProductFloorInputs(ToPose(in.pose), ToPose(in.shift)));
    t.threePointFloors.push_back(ThreePointFloorInputs(triple));
  }
  return t;
}

const Tables& Inputs() {
  // A static local is built once, on the first call, and lives to the end of the program, so the
  // benchmarks may keep references into it.
  static const Tables tables = MakeTables();
  return tables;
}

// The library's results through its exports.
SixValues LibraryShift(void (*shift)(int, double, double, double, double, double, double, double*, double*, double*,
                                     double*, double*, double*),
                       int mode, const ShiftInputs& in) {
  // The export reads the pose through the six pointers and writes the result over it, so it must
  // work on a copy of the table entry.
  SixValues r = in.pose;
  const double* s = in.shift.v;
  shift(mode, s[0], s[1], s[2], s[3], s[4], s[5], &r.v[0], &r.v[1], &r.v[2], &r.v[3], &r.v[4], &r.v[5]);
  return r;
}

// Separate from LibraryShift because this export takes six more values, the base in the world,
// before the shift.
SixValues LibraryShiftInWorld(int mode, const ShiftInputs& in) {
  SixValues r = in.pose;
  const double* w = in.baseInWorld.v;
  const double* s = in.shift.v;
  ShiftInWorld(mode, w[0], w[1], w[2], w[3], w[4], w[5], s[0], s[1], s[2], s[3], s[4], s[5], &r.v[0], &r.v[1],
               &r.v[2], &r.v[3], &r.v[4], &r.v[5]);
  return r;
}

// The export takes all eighteen values of the three poses, orientations included, although the KDL
// version builds its frame from the three positions alone.
SixValues LibraryVBInterface(const TaughtTriple& t) {
  SixValues r{};
  const double* o = t.origin.v;
  const double* p = t.onXAxis.v;
  const double* q = t.inXYPlane.v;
  VBInterface(o[0], o[1], o[2], o[3], o[4], o[5], p[0], p[1], p[2], p[3], p[4], p[5], q[0], q[1], q[2], q[3], q[4],
              q[5], &r.v[0], &r.v[1], &r.v[2], &r.v[3], &r.v[4], &r.v[5]);
  return r;
}

SixValues Six(const Pose& p) { return SixValues{{p.X, p.Y, p.Z, p.A, p.B, p.C}}; }

// ---- the check that the three implementations compute the same thing

bool Agree(const SixValues& a, const SixValues& b) {
  for (int i = 0; i < 3; ++i) {
    // The allowance grows with the value: about 1e-6 near zero and about 0.0015 at 1500. The
    // negated comparison makes a NaN count as a disagreement.
    if (!(std::fabs(a.v[i] - b.v[i]) < 1e-6 * (1.0 + std::fabs(a.v[i])))) return false;
  }
  for (int i = 3; i < 6; ++i) {
    // Compares angles around the circle: 179.999999 and -179.999999 differ by 359.999998, which
    // the remainder turns into -0.000002, so they agree.
    const double difference = std::remainder(a.v[i] - b.v[i], 360.0);
    if (!(std::fabs(difference) < 1e-5)) return false;
  }
  return true;
}

// Raised by Compare, tested by ImplementationsAgree and printed by main when the run is called
// off.
int disagreements = 0;

void Compare(const char* what, size_t index, const SixValues& library, const SixValues& kdl, const SixValues& eigen) {
  // KDL and Eigen are each held against the library, not against each other. An input on which
  // both differ still counts once.
  if (Agree(library, kdl) && Agree(library, eigen)) return;
  // Every disagreement is counted but only the first five are printed, so a systematic difference
  // does not flood the error output.
  if (++disagreements <= 5) {
    std::fprintf(stderr, "%s, input %zu: library (%g %g %g %g %g %g), KDL (%g %g %g %g %g %g), Eigen (%g %g %g %g %g %g)\n",
                 what, index, library.v[0], library.v[1], library.v[2], library.v[3], library.v[4], library.v[5],
                 kdl.v[0], kdl.v[1], kdl.v[2], kdl.v[3], kdl.v[4], kdl.v[5], eigen.v[0], eigen.v[1], eigen.v[2],
                 eigen.v[3], eigen.v[4], eigen.v[5]);
  }
}

// Makes nine comparisons for each input, six shifts and three others, so 512 inputs give 4608. It
// runs through all of them even after a disagreement, so that the final count is complete.
bool ImplementationsAgree() {
  const Tables& t = Inputs();
  for (size_t k = 0; k < kChecked; ++k) {
    const ShiftInputs& in = t.shifts[k];
    for (int mode : {0, 1}) {
      Compare("ShiftInBase", k, LibraryShift(ShiftInBase, mode, in), KdlShiftInBase(mode, in.shift, in.pose),
              EigenShiftInBase(mode, in.shift, in.pose));
      Compare("ShiftInTool", k, LibraryShift(ShiftInTool, mode, in), KdlShiftInTool(mode, in.shift, in.pose),
              EigenShiftInTool(mode, in.shift, in.pose));
      Compare("ShiftInWorld", k, LibraryShiftInWorld(mode, in), KdlShiftInWorld(mode, in.baseInWorld, in.shift, in.pose),
              EigenShiftInWorld(mode, in.baseInWorld, in.shift, in.pose));
    }
    Compare("Pose product", k, Six(ToPose(in.shift) * ToPose(in.pose)), KdlProduct(in.shift, in.pose),
            EigenProduct(in.shift, in.pose));
    Compare("Pose inverse", k, Six(ToPose(in.pose).Inverse()), KdlInverse(in.pose), EigenInverse(in.pose));
    // VBInterface has no tolerance parameter; the other two get 1 degree, the same value as in
    // their timed runs.
    Compare("VBInterface", k, LibraryVBInterface(t.triples[k]), KdlFrameFromThreePoints(t.triples[k], 1.0),
            EigenFrameFromThreePoints(t.triples[k], 1.0));
  }
  return disagreements == 0;
}

// ---- benchmarks: every one walks its table, one input per call

template <typename Call>
void Walk(benchmark::State& state, Call call) {
  size_t k = 0;
  for (auto _ : state) {
    call(k);
    // Works only for a power of two: after 4095 comes 4096 & 4095 = 0. The same small step is part
    // of the time of every benchmark that uses Walk.
    k = (k + 1) & (kTableSize - 1);
  }
  state.SetItemsProcessed(state.iterations());
}

void Library_ShiftInBase(benchmark::State& state, int mode) {
  // The table is fetched before the loop, so neither building it nor the check of the static local
  // is timed. This holds for all the benchmarks below.
  const auto& shifts = Inputs().shifts;
  // DoNotOptimize makes the compiler treat the result as used; without it the call could be
  // dropped and an empty loop timed.
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(LibraryShift(ShiftInBase, mode, shifts[k])); });
}
void KDL_ShiftInBase(benchmark::State& state, int mode) {
  const auto& shifts = Inputs().shifts;
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(KdlShiftInBase(mode, shifts[k].shift, shifts[k].pose)); });
}
void Eigen_ShiftInBase(benchmark::State& state, int mode) {
  const auto& shifts = Inputs().shifts;
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(EigenShiftInBase(mode, shifts[k].shift, shifts[k].pose)); });
}

void Library_ShiftInTool(benchmark::State& state, int mode) {
  const auto& shifts = Inputs().shifts;
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(LibraryShift(ShiftInTool, mode, shifts[k])); });
}
void KDL_ShiftInTool(benchmark::State& state, int mode) {
  const auto& shifts = Inputs().shifts;
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(KdlShiftInTool(mode, shifts[k].shift, shifts[k].pose)); });
}
void Eigen_ShiftInTool(benchmark::State& state, int mode) {
  const auto& shifts = Inputs().shifts;
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(EigenShiftInTool(mode, shifts[k].shift, shifts[k].pose)); });
}

void Library_ShiftInWorld(benchmark::State& state, int mode) {
  const auto& shifts = Inputs().shifts;
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(LibraryShiftInWorld(mode, shifts[k])); });
}
void KDL_ShiftInWorld(benchmark::State& state, int mode) {
  const auto& s = Inputs().shifts;
  Walk(state, [&](size_t k) {
    benchmark::DoNotOptimize(KdlShiftInWorld(mode, s[k].baseInWorld, s[k].shift, s[k].pose));
  });
}
void Eigen_ShiftInWorld(benchmark::State& state, int mode) {
  const auto& s = Inputs().shifts;
  Walk(state, [&](size_t k) {
    benchmark::DoNotOptimize(EigenShiftInWorld(mode, s[k].baseInWorld, s[k].shift, s[k].pose));
  });
}

// Pose lists of 16 poses from the table, one offset each; the table shows
// the time per pose (the counter "per" divides the time per iteration).
constexpr size_t kListLength = 16;

void Library_ShiftPoseList(benchmark::State& state, ShiftKind kind, int mode) {
  const auto& shifts = Inputs().shifts;
  std::array<Pose, kListLength> list;
  size_t k = 0;
  for (auto _ : state) {
    // ShiftPoseList works on the array it is given, so the list is filled again from the table
    // before each call. That filling is inside the timed loop and counts towards the time per
    // pose.
    for (size_t i = 0; i < kListLength; ++i) list[i] = ToPose(shifts[(k + i) & (kTableSize - 1)].pose);
    // The whole list is moved by the offset of its first entry, unlike the single shifts, where
    // each pose has its own.
    const ShiftInputs& in = shifts[k];
    ShiftPoseList(kind, mode, ToPose(in.shift), ToPose(in.baseInWorld), list.data(), kListLength);
    benchmark::DoNotOptimize(list);
    // One round of the table is 4096 / 16 = 256 lists. As 16 divides the table size, a list does
    // not run past the end of the table.
    k = (k + kListLength) & (kTableSize - 1);
  }
  state.counters["per"] = static_cast<double>(kListLength);
}

void Library_VBInterface(benchmark::State& state) {
  const auto& triples = Inputs().triples;
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(LibraryVBInterface(triples[k])); });
}
void KDL_VBInterface(benchmark::State& state) {
  const auto& triples = Inputs().triples;
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(KdlFrameFromThreePoints(triples[k], 1.0)); });
}
void Eigen_VBInterface(benchmark::State& state) {
  const auto& triples = Inputs().triples;
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(EigenFrameFromThreePoints(triples[k], 1.0)); });
}

void Library_PoseProduct(benchmark::State& state) {
  const auto& s = Inputs().shifts;
  // Building both poses from six values is timed too, as the KDL version also starts from and
  // returns to six values.
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(ToPose(s[k].shift) * ToPose(s[k].pose)); });
}
void KDL_PoseProduct(benchmark::State& state) {
  const auto& s = Inputs().shifts;
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(KdlProduct(s[k].shift, s[k].pose)); });
}
void Eigen_PoseProduct(benchmark::State& state) {
  const auto& s = Inputs().shifts;
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(EigenProduct(s[k].shift, s[k].pose)); });
}

void Library_PoseInverse(benchmark::State& state) {
  const auto& s = Inputs().shifts;
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(ToPose(s[k].pose).Inverse()); });
}
void KDL_PoseInverse(benchmark::State& state) {
  const auto& s = Inputs().shifts;
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(KdlInverse(s[k].pose)); });
}
void Eigen_PoseInverse(benchmark::State& state) {
  const auto& s = Inputs().shifts;
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(EigenInverse(s[k].pose)); });
}

void Library_FrameFromThreePoints(benchmark::State& state) {
  const auto& points = Inputs().taughtPoints;
  Walk(state, [&](size_t k) {
    Pose result;
    // The returned value and the pose written through the pointer are both kept alive, so no part
    // of the work can be left out.
    benchmark::DoNotOptimize(FrameFromThreePoints(points[k].data(), 1.0, &result));
    benchmark::DoNotOptimize(result);
  });
}
// In KDL and Eigen this is the same computation as for VBInterface; it is run again under this
// name to give the library's row its counterparts.
void KDL_FrameFromThreePoints(benchmark::State& state) { KDL_VBInterface(state); }
void Eigen_FrameFromThreePoints(benchmark::State& state) { Eigen_VBInterface(state); }

// The fit may shift its arrays in place, so every call works on a copy.
void Library_BestFitFromFourPoints(benchmark::State& state) {
  const auto& sets = Inputs().pointSets;
  Walk(state, [&](size_t k) {
    // Making the copy is part of the measured time.
    PointSets copy = sets[k];
    Pose pose;
    int indicator = 0;
    benchmark::DoNotOptimize(BestFitFromFourPoints(copy.first.data(), copy.second.data(), 0.1, &pose, &indicator));
    benchmark::DoNotOptimize(pose);
  });
}

void Library_ToolPointFromFourPoses(benchmark::State& state) {
  const auto& poses = Inputs().toolPoses;
  Walk(state, [&](size_t k) {
    // A new vector for each call, so its construction is measured along with the solve.
    Vector x(3);
    benchmark::DoNotOptimize(ToolPointFromFourPoses(poses[k].data(), x));
    benchmark::DoNotOptimize(x);
  });
}

void Library_AxisAnglesFromPose(benchmark::State& state) {
  const auto& targets = Inputs().armTargets;
  // Set up once outside the loop; only the target changes from call to call.
  const ArmGeometry arm = MidSizeArm();
  Walk(state, [&](size_t k) {
    double axes[7];
    benchmark::DoNotOptimize(AxisAnglesFromPose(&arm, kArmFrames, &targets[k], axes));
    benchmark::DoNotOptimize(axes);
  });
}

// ---- floors: the mathematical-function calls of each computation alone
// (bench/libm_floor.h), with and without their dependencies, and those of
// KDL's version of it.

constexpr char kProductCalls[] = "ffe";
// An inverse builds one frame and extracts the angles of the result. Unlike a product it uses E,
// whose first arc tangent waits for the whole step before.
constexpr char kInverseCalls[] = "fE";
// For mode 1, which inverts the pose, multiplies and inverts back: f and f for the shift and the
// pose, E for the inverse, F and E for the product, F and E for the final inverse.
constexpr char kTcpShiftCalls[] = "ffEFEFE";
// inv(W) first: f(S), f(W), E and F for inv(W), then f(P) and the three products.
constexpr char kWorldShiftCalls[] = "ffEFfEFEFE";
// Mode 1 also inverts the pose before the shift and the result after it, which adds two F steps
// and two E steps to the script above.
constexpr char kTcpWorldShiftCalls[] = "ffEFfEFEFEFEFE";
// |W| and |X|, |X| after normalising, the arc cosine, |Y|, the extraction.
constexpr char kThreePointCalls[] = "ssSASE";

// The KDL scripts follow the functions in bench/kdl_poses.h, with K in place of the library's
// extraction. They must change when the order of steps there changes.
constexpr char kKdlProductCalls[] = "ffK";
constexpr char kKdlInverseCalls[] = "fK";
constexpr char kKdlTcpShiftCalls[] = "ffKFKFK";
// KDL builds the frame of W twice: for its inverse and for the first product.
constexpr char kKdlWorldShiftCalls[] = "ffKFffKFKFK";
constexpr char kKdlTcpWorldShiftCalls[] = "ffKFffKFKFKFKFK";
// One square root fewer than the library's script: once X is normalised, KdlFrameFromThreePoints
// divides by the length of W alone.
constexpr char kKdlThreePointCalls[] = "ssASK";

// Where the floors take their arguments from.
enum class FloorArguments { kTable, kShiftTimesPose, kPoseTimesShift, kThreePoints };

// The switch names every enumerator and has no default, so a compiler can warn when one is added
// without a table. kTable leaves the switch for the general table at the end.
const std::vector<FloorInputs>& FloorTable(FloorArguments arguments) {
  const Tables& t = Inputs();
  switch (arguments) {
    case FloorArguments::kShiftTimesPose:
      return t.shiftTimesPoseFloors;
    case FloorArguments::kPoseTimesShift:
      return t.poseTimesShiftFloors;
    case FloorArguments::kThreePoints:
      return t.threePointFloors;
    case FloorArguments::kTable:
      break;
  }
  return t.floors;
}

template <bool kDependent, const char* kScript, FloorArguments kArguments>
void FloorOf(benchmark::State& state) {
  // Script and dependencies are template arguments, so each combination becomes a plain function
  // of the form RegisterBenchmark takes, with the steps already written out.
  const auto& floors = FloorTable(kArguments);
  Walk(state, [&](size_t k) { benchmark::DoNotOptimize(RunFloor<kDependent, kScript>(floors[k])); });
}

// The three floors of one computation. The name must be the one the Library rows use after their
// first slash, mode included, such as "ShiftInBase/0", for the rows to be matched by name.
struct FloorScripts {
  const char* computation;
  void (*dependent)(benchmark::State&);
  void (*free)(benchmark::State&);
  void (*kdl)(benchmark::State&);
};

// KDL's floor always takes the table's arguments: its calls' own arguments
// differ from the library's.
template <const char* kLibrary, const char* kKdl, FloorArguments kArguments = FloorArguments::kTable>
FloorScripts Floors(const char* computation) {
  // The order follows the members: with dependencies, without them, then KDL's with dependencies.
  return FloorScripts{computation, FloorOf<true, kLibrary, kArguments>, FloorOf<false, kLibrary, kArguments>,
                      FloorOf<true, kKdl, FloorArguments::kTable>};
}

void RegisterFloors() {
  // ShiftInBase/0 and PoseProduct are both shift * pose and so share script and arguments, while
  // ShiftInTool/0 is pose * shift. The inverse and the longer chains take the general table.
  const FloorScripts all[] = {
      Floors<kProductCalls, kKdlProductCalls, FloorArguments::kShiftTimesPose>("ShiftInBase/0"),
      Floors<kProductCalls, kKdlProductCalls, FloorArguments::kPoseTimesShift>("ShiftInTool/0"),
      Floors<kWorldShiftCalls, kKdlWorldShiftCalls>("ShiftInWorld/0"),
      Floors<kTcpShiftCalls, kKdlTcpShiftCalls>("ShiftInBase/1"),
      Floors<kTcpShiftCalls, kKdlTcpShiftCalls>("ShiftInTool/1"),
      Floors<kTcpWorldShiftCalls, kKdlTcpWorldShiftCalls>("ShiftInWorld/1"),
      Floors<kThreePointCalls, kKdlThreePointCalls, FloorArguments::kThreePoints>("VBInterface"),
      Floors<kProductCalls, kKdlProductCalls, FloorArguments::kShiftTimesPose>("PoseProduct"),
      Floors<kInverseCalls, kKdlInverseCalls>("PoseInverse"),
      Floors<kThreePointCalls, kKdlThreePointCalls, FloorArguments::kThreePoints>("FrameFromThreePoints"),
  };
  for (const FloorScripts& f : all) {
    // The joined name is a temporary that lasts until the call returns; the benchmark library
    // keeps its own copy.
    benchmark::RegisterBenchmark((std::string("Floor/") + f.computation).c_str(), f.dependent);
    benchmark::RegisterBenchmark((std::string("FreeFloor/") + f.computation).c_str(), f.free);
    benchmark::RegisterBenchmark((std::string("KDLFloor/") + f.computation).c_str(), f.kdl);
  }
}

// A stream that drops its text: the console report of the fit and of the axis
// angles is produced (and timed) but not shown.
class NullBuffer : public std::streambuf {
 protected:
  // Returning end of file would put the stream into a failed state, after which it skips
  // formatting, and the report would no longer be part of the measured time.
  int overflow(int c) override { return traits_type::not_eof(c); }
  // Claims that all n characters were written, for the same reason.
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void RegisterAll() {
  for (int mode : {0, 1}) {
    // Gives names such as "Library/ShiftInBase/0"; the mode is also handed to the function as its
    // second argument.
    const std::string suffix = "/" + std::to_string(mode);
    benchmark::RegisterBenchmark(("Library/ShiftInBase" + suffix).c_str(), Library_ShiftInBase, mode);
    benchmark::RegisterBenchmark(("KDL/ShiftInBase" + suffix).c_str(), KDL_ShiftInBase, mode);
    benchmark::RegisterBenchmark(("Eigen/ShiftInBase" + suffix).c_str(), Eigen_ShiftInBase, mode);
    benchmark::RegisterBenchmark(("Library/ShiftInTool" + suffix).c_str(), Library_ShiftInTool, mode);
    benchmark::RegisterBenchmark(("KDL/ShiftInTool" + suffix).c_str(), KDL_ShiftInTool, mode);
    benchmark::RegisterBenchmark(("Eigen/ShiftInTool" + suffix).c_str(), Eigen_ShiftInTool, mode);
    benchmark::RegisterBenchmark(("Library/ShiftInWorld" + suffix).c_str(), Library_ShiftInWorld, mode);
    benchmark::RegisterBenchmark(("KDL/ShiftInWorld" + suffix).c_str(), KDL_ShiftInWorld, mode);
    benchmark::RegisterBenchmark(("Eigen/ShiftInWorld" + suffix).c_str(), Eigen_ShiftInWorld, mode);
  }
  for (int mode : {0, 1}) {
    // The lists have library rows only, with " list" after the mode to keep their names apart from
    // those of the single shifts.
    const std::string suffix = "/" + std::to_string(mode) + " list";
    benchmark::RegisterBenchmark(("Library/ShiftInBase" + suffix).c_str(), Library_ShiftPoseList, ShiftKind::kBase,
                                 mode);
    benchmark::RegisterBenchmark(("Library/ShiftInTool" + suffix).c_str(), Library_ShiftPoseList, ShiftKind::kTool,
                                 mode);
    benchmark::RegisterBenchmark(("Library/ShiftInWorld" + suffix).c_str(), Library_ShiftPoseList,
                                 ShiftKind::kWorld, mode);
  }
  benchmark::RegisterBenchmark("Library/VBInterface", Library_VBInterface);
  benchmark::RegisterBenchmark("KDL/VBInterface", KDL_VBInterface);
  benchmark::RegisterBenchmark("Eigen/VBInterface", Eigen_VBInterface);
  benchmark::RegisterBenchmark("Library/PoseProduct", Library_PoseProduct);
  benchmark::RegisterBenchmark("KDL/PoseProduct", KDL_PoseProduct);
  benchmark::RegisterBenchmark("Eigen/PoseProduct", Eigen_PoseProduct);
  benchmark::RegisterBenchmark("Library/PoseInverse", Library_PoseInverse);
  benchmark::RegisterBenchmark("KDL/PoseInverse", KDL_PoseInverse);
  benchmark::RegisterBenchmark("Eigen/PoseInverse", Eigen_PoseInverse);
  benchmark::RegisterBenchmark("Library/FrameFromThreePoints", Library_FrameFromThreePoints);
  benchmark::RegisterBenchmark("KDL/FrameFromThreePoints", KDL_FrameFromThreePoints);
  benchmark::RegisterBenchmark("Eigen/FrameFromThreePoints", Eigen_FrameFromThreePoints);
  // This and the next two have neither a KDL nor an Eigen counterpart nor a floor.
  benchmark::RegisterBenchmark("Library/BestFitFromFourPoints", Library_BestFitFromFourPoints);
  benchmark::RegisterBenchmark("Library/ToolPointFromFourPoses", Library_ToolPointFromFourPoses);
  benchmark::RegisterBenchmark("Library/AxisAnglesFromPose", Library_AxisAnglesFromPose);
  RegisterFloors();
}

}  // namespace
}  // namespace bench
}  // namespace vantrel

int main(int argc, char** argv) {
  using namespace vantrel::bench;
  // Takes the benchmark flags it knows out of argv; whatever is left is reported as unknown and
  // ends the run before the tables are built.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  NullBuffer discarded;
  std::ostream quiet(&discarded);
  // Set before the check, so that text the library writes to its console is dropped there as well
  // as in the benchmarks.
  vantrel::SetConsole(&quiet);

  // Times are comparable only if all three do the same work, so one disagreement is enough to stop
  // before anything is registered.
  if (!ImplementationsAgree()) {
    std::fprintf(stderr, "KDL, Eigen and the library disagree on %d results; nothing measured\n", disagreements);
    return 1;
  }
  std::printf("KDL and Eigen agree with the library on the first %zu inputs of every compared computation\n",
              kChecked);
  RegisterAll();
  RatioReporter reporter;
  // The reporter passed here takes the place of the default console display.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The stream and its buffer are locals of main, so the library must let go of them before they
  // are destroyed.
  vantrel::SetConsole(nullptr);
  return 0;
}
