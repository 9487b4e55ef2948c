#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

namespace vantrel {

// Two doubles worked on side by side. Every operation acts on each lane as the
// same operation on that lane's double alone, with the same IEEE result, so a
// computation written on pairs gives the bits of the same computation written
// twice on doubles. With GCC and Clang a pair is one vector register (SSE2 on
// x86) and an operation one instruction; elsewhere, or with
// VANTREL_PORTABLE_DOUBLE_PAIR defined, it is a plain struct. That macro
// changes the inline functions built on pairs, so a program defines it in
// every translation unit or in none; the library is built without it, and
// the tests build the struct form as a program of its own.
#if defined(__GNUC__) && !defined(VANTREL_PORTABLE_DOUBLE_PAIR)

// Vector lanes round every operation to double; so must the scalar code they
// stand in for (not so with x87 arithmetic on 32-bit x86 without
// -mfpmath=sse).
static_assert(FLT_EVAL_METHOD == 0, "DoublePair needs double arithmetic evaluated in double (-mfpmath=sse)");

typedef double DoublePair __attribute__((vector_size(16)));

/// The pair (low, high).
inline DoublePair MakePair(double low, double high) { return DoublePair{low, high}; }

/// True when every lane of values[i] has a magnitude at most the same lane
/// of limits[i]; false where a lane is not a number.
template <int N>
inline bool MagnitudesAtMost(const DoublePair (&values)[N], const DoublePair (&limits)[N]) {
  typedef std::int64_t Bits __attribute__((vector_size(16)));
  const Bits magnitudeBits = {INT64_MAX, INT64_MAX};
  Bits atMost = {-1, -1};
#pragma GCC unroll 8
  for (int i = 0; i < N; ++i) {
    const DoublePair magnitudes = reinterpret_cast<DoublePair>(reinterpret_cast<Bits>(values[i]) & magnitudeBits);
    atMost &= magnitudes <= limits[i];
  }
  return (atMost[0] & atMost[1]) != 0;
}

#else

/// Two doubles, lane 0 (low) and lane 1 (high), each operation done lane by
/// lane.
struct DoublePair {
  /// The two lanes.
  double lane[2];
  /// Lane i, 0 or 1.
  double operator[](int i) const { return lane[i]; }
};

/// The pair (low, high).
inline DoublePair MakePair(double low, double high) { return DoublePair{{low, high}}; }

/// The lane-wise sum.
inline DoublePair operator+(DoublePair a, DoublePair b) { return MakePair(a[0] + b[0], a[1] + b[1]); }
/// The lane-wise difference.
inline DoublePair operator-(DoublePair a, DoublePair b) { return MakePair(a[0] - b[0], a[1] - b[1]); }
/// The lane-wise product.
inline DoublePair operator*(DoublePair a, DoublePair b) { return MakePair(a[0] * b[0], a[1] * b[1]); }
/// Each lane of a times s.
inline DoublePair operator*(DoublePair a, double s) { return MakePair(a[0] * s, a[1] * s); }
/// s times each lane of a.
inline DoublePair operator*(double s, DoublePair a) { return MakePair(s * a[0], s * a[1]); }

/// |x| by clearing the sign bit, as the vector form does.
inline double Magnitude(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  bits &= ~(std::uint64_t{1} << 63);
  std::memcpy(&x, &bits, sizeof bits);
  return x;
}

/// True when every lane of values[i] has a magnitude at most the same lane
/// of limits[i]; false where a lane is not a number.
template <int N>
inline bool MagnitudesAtMost(const DoublePair (&values)[N], const DoublePair (&limits)[N]) {
  bool atMost = true;
  for (int i = 0; i < N; ++i)
    atMost = atMost && Magnitude(values[i][0]) <= limits[i][0] && Magnitude(values[i][1]) <= limits[i][1];
  return atMost;
}

#endif

}  // namespace vantrel
