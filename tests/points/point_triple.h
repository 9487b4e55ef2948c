#pragma once

#include "points/point.h"

namespace vantrel {
namespace testing {

// Three taught points in the array layout the three-point routines take:
// element 0 is never read, so it holds values that would spoil any result
// that used them.
struct Triple {
  Point points[4];
  Triple(const Point& origin, const Point& onXAxis, const Point& inXYPlane)
      : points{Point(1e6, -1e6, 1e6), origin, onXAxis, inXYPlane} {}
};

}  // namespace testing
}  // namespace vantrel
