#pragma once

namespace vantrel {

// The most flange poses VantrelToolPoint and VantrelToolPointReport take.
constexpr int kMostToolPointPoses = 10000000;

// The layout of VantrelToolPointReport's figures array.
enum ToolPointFigure {
  kFigureRms = 0,
  kFigureMax = 1,
  kFigureCondition = 2,
  kFigureSpread = 3,
  kFigureToolSigma = 4,        // three values
  kFigureFixedPointSigma = 7,  // three values
  kFigureQuality = 10,
  kFigureUndeterminedCount = 11,
  kToolPointFigureCount = 12,
};

}  // namespace vantrel
