#pragma once

#include <cmath>

namespace vantrel {
namespace bench {

// The floor of a computation: the mathematical-function calls it makes, timed
// alone, without any of its other arithmetic. A computation is written as a
// script of steps, each a group of calls:
//
//   f  the three sine-cosine pairs of one frame, on input angles (waits for nothing)
//   F  the same for a pose just extracted: each angle's pair waits for the arc
//      tangent of that angle in the step before
//   E  the library's angle extraction, waiting for the previous step: atan2 for
//      A, then the sine and cosine of A, then atan2 for B and for C, each
//      waiting for that pair
//   e  the same after a product, whose A needs only the A and B pairs of the
//      right frame: the first atan2 waits for the B pair of the step before
//   K  KDL's extraction (GetRPY), waiting for the previous step: a square root
//      and atan2 for the pitch, atan2 for roll and yaw
//   s  a square root on an input length (waits for nothing)
//   S  a square root waiting for the previous step
//   A  an arc cosine waiting for the previous step
//
// With dependencies, each waiting call's argument is made to depend on the
// result it waits for (one multiplication by a zero the compiler cannot see
// and one addition), so the calls run in the order the computation allows; a
// step that waits for a whole frame waits for its last pair. Without dependencies every call takes its
// input directly and the processor may overlap them all.

// Arguments for the calls, taken in turn: angles in radians, and arguments
// of the arc tangents (y, then x), square roots and arc cosines. The floors
// of a single product and of the three-point frame get their computation's
// own arguments; the others get the benchmark table's angles and the
// rotation elements and lengths of the pose's frame.
struct FloorInputs {
  double angles[9];
  double elements[9];
  double lengths[3];
};

template <bool kDependent>
class FloorChain {
 public:
  explicit FloorChain(const FloorInputs& in) : in_(in) { asm volatile("" : "+x"(zero_)); }

  template <char kStep>
  __attribute__((always_inline)) void Do() {
    if constexpr (kStep == 'f' || kStep == 'F') {
      // Angle i of an extracted pose waits for its own arc tangent.
      double cosines[3];
      for (int i = 0; i < 3; ++i) {
        const double angle = kStep == 'F' ? Wait(Angle(), carry_[i]) : Angle();
        const double s = std::sin(angle), c = std::cos(angle);
        sum_ += s + c;
        cosines[i] = c;
      }
      Set(cosines[0], cosines[1], cosines[2]);
    } else if constexpr (kStep == 'E' || kStep == 'e') {
      // Each arc tangent takes y, then x, from the inputs in turn.
      const double ya = Wait(Element(), kStep == 'e' ? carry_[1] : Last());
      const double a = std::atan2(ya, Element());
      const double angle = Wait(Angle(), a);
      const double s = std::sin(angle), c = std::cos(angle);
      const double yb = Wait(Element(), s);
      const double b = std::atan2(yb, Element());
      const double yc = Wait(Element(), c);
      const double cc = std::atan2(yc, Element());
      sum_ += a + s + c + b + cc;
      Set(a, b, cc);
    } else if constexpr (kStep == 'K') {
      const double root = std::sqrt(Wait(Length(), Last()));
      const double pitch = std::atan2(Element(), root);
      const double roll = std::atan2(Wait(Element(), Last()), Element());
      const double yaw = std::atan2(Wait(Element(), Last()), Element());
      sum_ += pitch + roll + yaw;
      Set(yaw, pitch, roll);
    } else if constexpr (kStep == 's' || kStep == 'S') {
      const double root = std::sqrt(kStep == 'S' ? Wait(Length(), Last()) : Length());
      sum_ += root;
      Set(root, root, root);
    } else if constexpr (kStep == 'A') {
      const double angle = std::acos(Wait(Element(), Last()));
      sum_ += angle;
      Set(angle, angle, angle);
    } else {
      static_assert(kStep == 'f', "unknown floor step");
    }
  }

  double Sum() const { return sum_; }

 private:
  // input, made to wait for `on` when the floor keeps the dependencies.
  double Wait(double input, double on) const { return kDependent ? input + on * zero_ : input; }
  double Last() const { return carry_[2]; }
  void Set(double first, double second, double third) {
    carry_[0] = first;
    carry_[1] = second;
    carry_[2] = third;
  }
  // Inputs are taken in turn, so that the calls of a step get different ones.
  double Angle() { return in_.angles[angle_++ % 9]; }
  double Element() { return in_.elements[element_++ % 9]; }
  double Length() { return in_.lengths[length_++ % 3]; }

  const FloorInputs& in_;
  double zero_ = 0.0;
  double carry_[3] = {0.0, 0.0, 0.0};  // the results the next step waits for
  double sum_ = 0.0;
  int angle_ = 0, element_ = 0, length_ = 0;
};

// The calls of script kScript (a constant text of steps) on one input, written
// out at compile time so that no interpretation of the script is timed.
template <bool kDependent, const char* kScript, int kAt = 0>
__attribute__((always_inline)) inline void RunSteps(FloorChain<kDependent>& chain) {
  if constexpr (kScript[kAt] != '\0') {
    chain.template Do<kScript[kAt]>();
    RunSteps<kDependent, kScript, kAt + 1>(chain);
  }
}

template <bool kDependent, const char* kScript>
double RunFloor(const FloorInputs& in) {
  FloorChain<kDependent> chain(in);
  RunSteps<kDependent, kScript>(chain);
  return chain.Sum();
}

}  // namespace bench
}  // namespace vantrel
