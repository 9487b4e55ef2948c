#pragma once

namespace vantrel {

// The most point pairs VantrelBestFit and VantrelBestFitReport take.
constexpr int kMostBestFitPairs = 10000000;

// The layout of VantrelBestFitReport's figures array.
enum BestFitFigure {
  kBestFitRms = 0,
  kBestFitOptimumRms = 1,
  kBestFitMax = 2,
  kBestFitCondition = 3,
  kBestFitSpread = 4,
  kBestFitTranslationSigma = 5,  // three values: X, Y, Z
  kBestFitAngleSigma = 8,        // three values: A, B, C in degrees
  kBestFitTurnSigma = 11,        // three values: about the fitted x, y, z axes, degrees
  kBestFitUndeterminedCount = 14,
  kBestFitPairsCounted = 15,
  kBestFitWithinThreshold = 16,
  kBestFitFigureCount = 17,
};

}  // namespace vantrel
