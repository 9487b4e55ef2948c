#pragma once

#include <cstddef>
#include <string>

#include "operations/report.h"
#include "operations/values.h"

namespace vantrel {
namespace operations {

/// The largest coordinate or length magnitude the fits, bases and tool points
/// take: squares of differences of such values and their sums over many
/// poses or points stay finite.
constexpr double kLargestCoordinate = 1e150;

/// False when one of the pose's three angles is finite but too large to be
/// turned into a rotation: beyond about 5.7e307 degrees its radians
/// (FrameRadians) overflow and the rotation matrix is not-a-number. Values
/// that are not finite are left to the callers' own checks.
bool PoseAnglesConvertible(const PoseValues& pose);

/// Whether every one of the count values has a magnitude of at most
/// kLargestCoordinate.
bool CoordinatesModerate(const double* values, std::size_t count);

/// The report of a pose whose angle is too large to convert (660); name is
/// the argument ("left", "target", "poses"), row the pose's 0-based row in
/// a list, -1 for none.
Report PoseAngleTooLarge(const std::string& name, long row = -1);

/// The report of a pose with a coordinate beyond kLargestCoordinate (661).
Report PoseCoordinateTooLarge(const std::string& name, long row = -1);

/// The report of a point with a coordinate beyond kLargestCoordinate (662).
Report PointCoordinateTooLarge(const std::string& name, long row = -1);

/// The report of positions whose differences or spread overflow (663).
Report PositionsTooFarApart();

/// The first of count poses (6 values each) whose angle cannot be converted,
/// count when there is none.
std::size_t FirstPoseAngleTooLarge(const double* poses, std::size_t count);

}  // namespace operations
}  // namespace vantrel
