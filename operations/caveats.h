#pragma once

namespace vantrel {
namespace operations {

// The German texts of the operations' own reports, as the report catalogue
// holds them (codes 601 on).
constexpr const char* kPointsSpanNoPlane = "Die Punkte spannen keine Ebene auf";
constexpr const char* kPointOnXAtOrigin = "Der Punkt auf der X-Achse liegt im Ursprung";
constexpr const char* kNoTransformation = "Die Punktpaare bestimmen keine Transformation";
constexpr const char* kOptimumNotUnique = "Das Optimum ist nicht eindeutig";
constexpr const char* kPairBeyondThreshold = "Ein Punktpaar liegt nach der Anpassung jenseits der Schwelle";
constexpr const char* kToolPointUndetermined = "Die Orientierungen bestimmen den Werkzeugpunkt nicht";
constexpr const char* kAxisOutsideLimits = "Eine Achse liegt außerhalb ihrer Grenzen";
constexpr const char* kOutOfReach = "Das Ziel ist nicht erreichbar";
constexpr const char* kNoAdmissibleSolution = "Keine erreichbare Lösung innerhalb der Grenzen";
constexpr const char* kPoseNotFinite = "Die Pose ist nicht endlich";
constexpr const char* kMoveNotCheckable = "Die Bewegung ist nicht prüfbar";

}  // namespace operations
}  // namespace vantrel
