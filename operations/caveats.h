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
// The calibration reports (codes 670 on).
constexpr const char* kToolPointNotFinite = "Der Werkzeugpunkt ist nicht endlich";
constexpr const char* kToolPointPoorlyDetermined = "Die Orientierungen bestimmen den Werkzeugpunkt nur schwach";
constexpr const char* kBaseUndetermined = "Die Punkte bestimmen die Basis nicht";
constexpr const char* kBasePoorlyDetermined = "Die Punkte bestimmen die Basis nur schwach";
constexpr const char* kBaseNotSquare = "Die gelernten Richtungen stehen nicht rechtwinklig zueinander";
constexpr const char* kBaseNotFinite = "Die Basis ist nicht endlich";
constexpr const char* kMirroredSets = "Die Punktmengen sind spiegelbildlich zueinander";
constexpr const char* kHandEyeImplausibleResiduals =
    "Die Residuen sind für eine echte Kalibrierung zu groß (RMS über 5 Grad oder über ein Zehntel des Abstands der "
    "Kamera vom Ziel): Längeneinheit und Maßstab der Ansichten, vertauschte Posen und Ansichten, die Montage und die "
    "Form der Ansichten prüfen";
constexpr const char* kHandEyeAxisValueUnused =
    "Der Achswert wurde nicht verwendet: die Drehachsen sind nicht parallel";
constexpr const char* kPairsPoorlyDetermined = "Die Punktpaare bestimmen die Transformation nur schwach";
// A base's points on the wrong side of their axis (codes 690 on); the
// patterns take a point's 1-based number in its list, or a count.
constexpr const char* kPointOnXOnWrongSide = "Punkt %d auf X liegt auf der negativen Seite der X-Achse";
constexpr const char* kPointInXYOnWrongSide = "Punkt %d der XY-Ebene liegt auf der negativen Seite der Y-Achse";
constexpr const char* kMorePointsOnWrongSide = "Weitere Punkte auf der negativen Seite ihrer Achse: %d";
constexpr const char* kXSenseAmbiguous =
    "Die Punkte auf X liegen auf beiden Seiten des Ursprungs: die Richtung der X-Achse ist mehrdeutig";
constexpr const char* kYSenseAmbiguous =
    "Die Punkte der XY-Ebene liegen auf beiden Seiten der X-Achse: die Richtung der Y-Achse ist mehrdeutig";
// Tool-point poses given twice (codes 695 on): a pose's 1-based number and
// that of the earlier pose it equals, or a count.
constexpr const char* kDuplicatePose = "Pose %d gleicht Pose %d: ihre Messung zählt doppelt";
constexpr const char* kMoreDuplicatePoses = "Weitere doppelte Posen: %d";

// Hand-eye calibration (codes 640 on).
constexpr const char* kHandEyePureTranslations =
    "Die Bewegungen sind reine Verschiebungen: die Drehung ist unbestimmt";
constexpr const char* kHandEyeParallelAxes =
    "Alle Drehungen um parallele Achsen: die Verschiebung entlang der gemeinsamen Achse ist unbestimmt";
constexpr const char* kHandEyeWeakMotion = "Die Bewegungen bestimmen das Ergebnis nur schwach";
constexpr const char* kHandEyeNotConverged = "Die Verfeinerung hat nicht konvergiert";
constexpr const char* kHandEyeOverflow = "Die Rechnung ist übergelaufen";
constexpr const char* kMoveNotCheckable = "Die Bewegung ist nicht prüfbar";
constexpr const char* kStartNotFinite = "Die Startachsen ergeben keine endliche Pose";

}  // namespace operations
}  // namespace vantrel
