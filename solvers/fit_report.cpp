/*
 * Turns the status and caveat codes of a fit into English: a status name, a short caveat name and
 * a full sentence for the user. Each function is a single switch that returns a string literal, so
 * the pointers stay valid for the whole run and are not to be freed. The switches have no default
 * label, which lets a compiler warn about an enumerator added without its text; a value outside
 * the enumeration reaches the return after the switch.
 */
#include "solvers/fit_report.h"

namespace vantrel {

const char* FitStatusName(FitStatus status) {
  switch (status) {
    case FitStatus::kAnswered:
      return "answered";
    case FitStatus::kAnsweredWithCaveat:
      return "answered with caveat";
    case FitStatus::kNoAnswer:
      return "no answer";
  }
  // A status outside the enumeration, say one cast from the integer 7, reads as a refusal and so
  // does not announce a usable result.
  return "no answer";
}

const char* FitCaveatName(FitCaveat caveat) {
  switch (caveat) {
    case FitCaveat::kPoorlyDetermined:
      return "poorly determined";
    case FitCaveat::kUndetermined:
      return "undetermined";
    case FitCaveat::kNonFiniteInput:
      return "non-finite input";
    case FitCaveat::kNonFiniteResult:
      return "non-finite result";
    case FitCaveat::kTooFewMeasurements:
      return "too few measurements";
    case FitCaveat::kNoRedundancy:
      return "no redundancy";
    case FitCaveat::kMirroredSets:
      return "mirrored sets";
    case FitCaveat::kAnglesNearGimbalLock:
      return "angles near gimbal lock";
    case FitCaveat::kNotSquare:
      return "not square";
    case FitCaveat::kBadSelection:
      return "bad selection";
    case FitCaveat::kPointOnWrongSide:
      return "point on the wrong side";
    case FitCaveat::kAmbiguousSense:
      return "ambiguous sense";
  }
  // Unlike a status, an unlisted caveat gets a name of its own, which matches none of the cases
  // above.
  return "unknown";
}

// A caveat added to the enumeration needs a case here and in FitCaveatName; without it the
// function falls back to its unknown text.
const char* FitCaveatText(FitCaveat caveat) {
  switch (caveat) {
    case FitCaveat::kPoorlyDetermined:
      return "the measurements determine the result only weakly in one direction; add measurements that spread "
             "more about it";
    case FitCaveat::kUndetermined:
      return "the measurements leave the result free along the named direction; add measurements that turn "
             "about another axis";
    case FitCaveat::kNonFiniteInput:
      return "an input value is not a number or infinite";
    case FitCaveat::kNonFiniteResult:
      return "the result is not finite";
    case FitCaveat::kTooFewMeasurements:
      return "too few measurements for this fit";
    case FitCaveat::kNoRedundancy:
      return "the measurements leave no redundancy, so no error estimate can be given";
    case FitCaveat::kMirroredSets:
      return "one point set is the mirror image of the other; no turn maps one onto the other";
    case FitCaveat::kAnglesNearGimbalLock:
      return "B is near +-90 degrees, so A and C are not determined separately";
    case FitCaveat::kNotSquare:
      return "the taught X direction and the taught plane are not square";
    case FitCaveat::kBadSelection:
      return "a left-out index names no measurement, or a weight is negative or not finite";
    case FitCaveat::kPointOnWrongSide:
      return "a point lies on the negative side of its axis: it was taught on the wrong side";
    case FitCaveat::kAmbiguousSense:
      return "the points lie on both sides of the axis, so that its sense is ambiguous";
  }
  return "unknown caveat";
}

}  // namespace vantrel
