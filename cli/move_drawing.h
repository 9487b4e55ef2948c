#pragma once

#include <string>
#include <vector>

#include "kinematics/arm_geometry.h"
#include "operations/move_operations.h"

namespace vantrel {
namespace cli {

// One move as drawn: its label and its answer.
struct DrawnMove {
  std::string label;
  const operations::MoveResult* move;
};

// A drawing of each axis along the moves, one panel per axis: the axis value
// against the move (move k from k to k + 1 along the page), its lower and
// upper limits dashed, and the first failing sample marked with its cause.
std::string MoveDrawing(const std::string& title, const std::vector<DrawnMove>& moves, const ArmGeometry& geometry,
                        const std::string& failure);

}  // namespace cli
}  // namespace vantrel
