/*
 * Turns a German report text back into its number and an English text, with the German wording
 * itself as the key. LookUpReport tries the entries in table order: Match reads the text against
 * the German pattern and collects the pieces standing for %d and %s, and Fill sets these into the
 * English pattern. The table is constant and the pieces live in a local vector, so concurrent
 * calls share nothing that changes. The wording of a report and its German pattern have to change
 * together, since a text that fits no pattern comes back unchanged with code 0.
 */
#include "platform/report_catalogue.h"

#include <vector>

namespace vantrel {
namespace {

// Numbers by layer: 1xx numeric, 2xx frames, 3xx points, 4xx solvers, 5xx the
// C functions, 6xx the caveats of the operations. A number is never reused.
const CatalogueEntry kCatalogue[] = {
    {101, "Invertierung: Keine quadratische Matrix gegeben!!", "Inversion: the matrix is not square"},
    {102, "Invertierung: Matrix ist numerisch singulär!", "Inversion: the matrix is numerically singular"},
    {103, "Matrix: Dimension zu groß: %d x %d", "Matrix: dimension too large: %d x %d"},
    {104, "Matrix: Falscher Index: %d", "Matrix: index out of range: %d"},
    {105, "+: verschiedene Matrizen-Dimensionen!", "+: the matrices differ in size"},
    {106, "-: verschiedene Matrizen-Dimensionen!", "-: the matrices differ in size"},
    {107, "*: Unvereinbare Matrizen - Dimensionen!", "*: the matrix sizes do not fit together"},
    {108, "Matrix * Vector: Falsche Dimension", "Matrix * Vector: wrong dimension"},
    {109, "Vector-Dimensionen passen nicht zusammen!!", "The vector dimensions do not fit together"},
    {110, "Vector: Dimension zu groß: %d", "Vector: dimension too large: %d"},
    {111, "Vector: Falscher Index: %d", "Vector: index out of range: %d"},
    {112, "+: verschiedene Dimensionen", "+: the vectors differ in dimension"},
    {113, "-: verschiedene Dimensionen", "-: the vectors differ in dimension"},
    {114, "Salarprodukt: Verschiedene Dimensionen", "Scalar product: the vectors differ in dimension"},
    {115, "Kreuzprodukt: Dimension der Argumente ist nicht 3", "Cross product: the arguments are not of dimension 3"},
    {116, "Vektorvergleich: Unterschiedliche Dimension", "Vector comparison: the vectors differ in dimension"},
    {117, "Vektor hat numerisch Länge 0 !!", "The vector has length 0 numerically"},
    {201, "Error [::Frame(Matrix)]: Matrix nicht orthogonal", "Error [::Frame(Matrix)]: the matrix is not orthogonal"},
    {202, "Error [::Frame(Matrix)]: Matrixgroesse nicht 4 x 4", "Error [::Frame(Matrix)]: the matrix is not 4 x 4"},
    {301, "Error: [Point::Point(Vector)]: Dimension von Vector != 3",
     "Error: [Point::Point(Vector)]: the vector's dimension is not 3"},
    {401, "Matrix: Keine rechte Seite", "Matrix: no right-hand side"},
    {402, "BestFitObjective: Falsche Punktzahl: %d", "BestFitObjective: wrong number of points: %d"},
    {403, "GaussNewton: Zu viele Punkte", "GaussNewton: too many points"},
    {404, "GaussNewton: Zu wenige Punkte fuer die Parameter", "GaussNewton: too few points for the parameters"},
    {440, "HandEye: Verschiedene Anzahl von Posen und Beobachtungen: %d, %d",
     "HandEye: the numbers of poses and observations differ: %d, %d"},
    {441, "HandEye: Zu wenige Posen: %d", "HandEye: too few poses: %d"},
    {442, "HandEye: Ungueltige Einstellung", "HandEye: a setting is out of range"},
    {443, "HandEye: Pose %d nicht endlich oder zu gross", "HandEye: pose %d is not finite or too large"},
    {444, "HandEye: Beobachtung %d keine starre 4 x 4 Transformation",
     "HandEye: observation %d is not a rigid 4 x 4 transformation"},
    {445, "HandEye: Beobachtung %d ist keine Pose in ihrer Form", "HandEye: observation %d is no pose in its form"},
    {501, "%s: Nullzeiger als Argument", "%s: null pointer as argument"},
    {502, "%s: Interner Fehler", "%s: internal error"},
    {503, "%s: Ungueltiges Argument %s", "%s: argument %s out of range"},
    {504, "%s: Ungueltige Argumente", "%s: an argument is out of range"},
    {601, "Die Punkte spannen keine Ebene auf", "The points span no plane"},
    {602, "Der Punkt auf der X-Achse liegt im Ursprung", "The point on the X axis coincides with the origin"},
    {603, "Die Punktpaare bestimmen keine Transformation", "The point pairs determine no transformation"},
    {604, "Das Optimum ist nicht eindeutig", "The optimum is not unique"},
    {605, "Ein Punktpaar liegt nach der Anpassung jenseits der Schwelle",
     "A point pair is beyond the threshold after the fit"},
    {606, "Die Orientierungen bestimmen den Werkzeugpunkt nicht", "The orientations do not determine the tool point"},
    {607, "Eine Achse liegt außerhalb ihrer Grenzen", "An axis is outside its limits"},
    {608, "Das Ziel ist nicht erreichbar", "The target is out of reach"},
    {609, "Keine erreichbare Lösung innerhalb der Grenzen", "No reachable solution within the limits"},
    {610, "Die Pose ist nicht endlich", "The pose is not finite"},
    {611, "Arm: Ein Wert von %s ist nicht endlich", "Arm: a value of %s is not finite"},
    {612, "Arm: Die Länge %s ist negativ", "Arm: the length %s is negative"},
    {613, "Arm: Die untere Grenze der Achse %d liegt über der oberen",
     "Arm: the lower limit of axis %d is above its upper limit"},
    {614, "%s: Keine starre Transformation (Zeile 4 0, 0, 0, 1 und Drehblock orthonormal innerhalb 1e-5 mit "
          "positiver Determinante)",
     "%s: not a rigid transformation (row 4 0, 0, 0, 1 and the rotation block orthonormal within 1e-5 with a "
     "positive determinant)"},
    {640, "Die Bewegungen sind reine Verschiebungen: die Drehung ist unbestimmt",
     "The motions are pure translations: the rotation is undetermined"},
    {641, "Alle Drehungen um parallele Achsen: die Verschiebung entlang der gemeinsamen Achse ist unbestimmt",
     "All rotations are about parallel axes: the translation along the common axis is undetermined"},
    {642, "Die Bewegungen bestimmen das Ergebnis nur schwach", "The motions determine the result only weakly"},
    {643, "Posen als Ausreißer verworfen: %d", "Poses rejected as outliers: %d"},
    {644, "Die Verfeinerung hat nicht konvergiert", "The refinement did not converge"},
    {645, "Die Rechnung ist übergelaufen", "The arithmetic overflowed"},
    {646, "Quaternion der Beobachtung %d normiert", "The quaternion of observation %d was normalised"},
    {660, "%s: Ein Posenwinkel ist zu groß zum Umrechnen", "%s: a pose angle too large to convert"},
    {661, "%s: Eine Posenkoordinate ist zu groß für die Rechnung (Betrag über 1e150)",
     "%s: a pose coordinate too large for the computation (beyond 1e150)"},
    {662, "%s: Eine Punktkoordinate ist zu groß für die Rechnung (Betrag über 1e150)",
     "%s: a point coordinate too large for the computation (beyond 1e150)"},
    {663, "Die Positionen liegen zu weit auseinander für doubles", "The positions are too far apart for doubles"},
    {670, "Der Werkzeugpunkt ist nicht endlich", "The tool point is not finite"},
    {671, "Die Orientierungen bestimmen den Werkzeugpunkt nur schwach",
     "The orientations determine the tool point only poorly"},
    {672, "Die Punkte bestimmen die Basis nicht", "The points do not determine the base"},
    {673, "Die Punkte bestimmen die Basis nur schwach", "The points determine the base only poorly"},
    {674, "Die gelernten Richtungen stehen nicht rechtwinklig zueinander", "The taught directions are not square"},
    {675, "Die Basis ist nicht endlich", "The base is not finite"},
    {676, "Die Punktmengen sind spiegelbildlich zueinander", "The point sets are mirror images of each other"},
    {677, "Die Residuen sind für eine echte Kalibrierung zu groß (RMS über 5 Grad oder über ein Zehntel des Abstands "
          "der Kamera vom Ziel): Längeneinheit und Maßstab der Ansichten, vertauschte Posen und Ansichten, die Montage "
          "und die Form der Ansichten prüfen",
     "The residuals are too large for a real calibration (RMS beyond 5 degrees or beyond a tenth of the "
     "camera-to-target distance): check the length unit and scale of the views, whether robot poses and views are "
     "swapped, the mount and the form of the views"},
    {678, "HandEye: Beobachtung %d: Verschiebung mal Massstab ueber 1e12",
     "HandEye: observation %d: its translation times the length scale exceeds 1e12"},
    {679, "Der Achswert wurde nicht verwendet: die Drehachsen sind nicht parallel",
     "The axis value was not used: the rotation axes are not parallel"},
    {680, "Die Punktpaare bestimmen die Transformation nur schwach",
     "The point pairs determine the transformation only poorly"},
    {690, "Punkt %d auf X liegt auf der negativen Seite der X-Achse",
     "Point %d on X lies on the negative side of the X axis"},
    {691, "Punkt %d der XY-Ebene liegt auf der negativen Seite der Y-Achse",
     "Point %d in XY lies on the negative side of the Y axis"},
    {692, "Weitere Punkte auf der negativen Seite ihrer Achse: %d", "More points on the negative side of their axis: %d"},
    {693, "Die Punkte auf X liegen auf beiden Seiten des Ursprungs: die Richtung der X-Achse ist mehrdeutig",
     "The points on X lie on both sides of the origin: the sense of the X axis is ambiguous"},
    {694, "Die Punkte der XY-Ebene liegen auf beiden Seiten der X-Achse: die Richtung der Y-Achse ist mehrdeutig",
     "The points in XY lie on both sides of the X line: the sense of the Y axis is ambiguous"},
    {695, "Pose %d gleicht Pose %d: ihre Messung zählt doppelt", "Pose %d equals pose %d: its evidence counts twice"},
    {696, "Weitere doppelte Posen: %d", "More duplicate poses: %d"},
    {620, "Unbekannte Rotationsform", "Unknown rotation form; the forms are pose, matrix, quaternion, quaternion-xyzw, "
     "rotation-vector, euler-SEQ and euler-SEQ-rad with SEQ three of X, Y, Z (moving axes) or of x, y, z (fixed "
     "axes), no two neighbours equal"},
    {621, "Rotationsform %s: Ein Wert ist nicht endlich (oder ein Posenwinkel zu groß zum Umrechnen); keine Pose",
     "Rotation form %s: a value is not finite (or a pose angle too large to convert); not a pose"},
    {622, "Rotationsform %s: Das Quaternion hat die Länge 0; keine Drehung",
     "Rotation form %s: the quaternion has length 0; not a rotation"},
    {623, "Rotationsform %s: Der Drehblock ist nicht orthonormal innerhalb 1e-6; keine Drehung",
     "Rotation form %s: the rotation block is not orthonormal within 1e-6; not a rotation"},
    {624, "Rotationsform %s: Der Drehblock hat eine negative Determinante (eine Spiegelung); keine Drehung",
     "Rotation form %s: the rotation block has a negative determinant (a reflection); not a rotation"},
    {625, "Rotationsform %s: Zeile 4 der Matrix ist nicht 0, 0, 0, 1 innerhalb 1e-6; keine starre Transformation",
     "Rotation form %s: row 4 of the matrix is not 0, 0, 0, 1 within 1e-6; not a rigid transformation"},
    {626, "Rotationsform %s: Die Länge des Quaternions wich um mehr als 1e-6 von 1 ab; es wurde normiert",
     "Rotation form %s: the quaternion's length differed from 1 by more than 1e-6; it was normalised"},
    {627, "Rotationsform %s: %d von %d Posen abgelehnt", "Rotation form %s: %d of %d poses refused"},
    {628, "Rotationsform %s: %d von %d Quaternionen normiert", "Rotation form %s: %d of %d quaternions normalised"},
    {629, "Interpolation: Ein Bruchteil ist nicht endlich", "Interpolation: a fraction is not finite"},
    {630, "Mittlere Pose: Keine Posen gegeben", "Mean pose: no poses given"},
    {631, "Mittlere Pose: Ein Gewicht ist negativ oder nicht endlich", "Mean pose: a weight is negative or not finite"},
    {632, "Mittlere Pose: Die Gewichte ergeben die Summe 0", "Mean pose: the weights sum to 0"},
    {633, "Mittlere Pose: Mehrere Drehungen liegen gleich nahe; die Antwort ist eine von ihnen",
     "Mean pose: several rotations are equally near; the answer is one of them"},
    {634, "Interpolation: Ein Bruchteil ist so groß, dass eine Position nicht endlich ist",
     "Interpolation: a fraction is so large that a position is not finite"},
    {650, "Die Bewegung ist nicht prüfbar", "The move cannot be checked"},
    {651, "Die Startachsen ergeben keine endliche Pose", "The start axes give no finite tool pose"},
};

// The characters a %s piece may consist of. The hyphen and underscore let names such as
// quaternion-xyzw pass as one piece, while a space or colon ends the piece. The ranges are plain
// ASCII and independent of the locale; the bytes of a UTF-8 umlaut lie outside them, so a name
// with an umlaut does not match.
bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Matches text against pattern; the pieces that %d and %s stand for go to
// pieces in order.
bool Match(const char* pattern, const std::string& text, std::vector<std::string>& pieces) {
  // Byte position in text, moved forward only. A placeholder takes as many characters as it can
  // and never gives one back, so in a German pattern %s must not be followed directly by a name
  // character, nor %d by a digit: the placeholder would already have swallowed it and the pattern
  // could not match.
  std::size_t t = 0;
  for (const char* p = pattern; *p != '\0'; ++p) {
    // Only %d and %s are placeholders; a % before anything else is compared as an ordinary
    // character. Reading p[1] is within bounds even for a % at the end, where it is the
    // terminating zero.
    if (p[0] == '%' && (p[1] == 'd' || p[1] == 's')) {
      const std::size_t start = t;
      if (p[1] == 'd') {
        // Accepts negative numbers, so that "Matrix: Falscher Index: -1" is found as 104 and its
        // piece is "-1", sign included.
        if (t < text.size() && text[t] == '-') ++t;
        // Counted from behind the sign, so that a minus without digits is not taken for a number.
        const std::size_t digits = t;
        while (t < text.size() && text[t] >= '0' && text[t] <= '9') ++t;
        if (t == digits) return false;
      } else {
        while (t < text.size() && IsNameCharacter(text[t])) ++t;
        // An empty name is no match: a text that begins with ": Ein Posenwinkel" does not fit the
        // pattern of 660, because its %s needs at least one character.
        if (t == start) return false;
      }
      // The piece is kept as text and never converted, so a number of any length passes through to
      // the English text digit for digit without overflow.
      pieces.push_back(text.substr(start, t - start));
      // Steps over the d or s; the loop's own increment then steps over one more character, which
      // together passes the two characters of the placeholder.
      ++p;
      continue;
    }
    // The length is tested first, so a text shorter than the pattern fails here instead of being
    // read past its end. The comparison is by bytes: "groß" and "gross" are different, and both
    // spellings occur in the table.
    if (t >= text.size() || text[t] != *p) return false;
    ++t;
  }
  // The whole text has to be used up, not just a beginning that fits. With "Vector: Falscher
  // Index: 2.5" the %d of 111 takes "2", the pattern ends, and the remaining ".5" makes the match
  // fail.
  return t == text.size();
}

// Puts the pieces into the pattern by position, the first piece at the first placeholder, whether
// that is %d or %s. An English pattern therefore needs its placeholders in the same order as the
// German one. Inserted pieces are not scanned again.
std::string Fill(const char* pattern, const std::vector<std::string>& pieces) {
  std::string out;
  std::size_t next = 0;
  for (const char* p = pattern; *p != '\0'; ++p) {
    // When the pieces run out, a further placeholder is copied as it stands, so a pattern with too
    // many shows a literal %d or %s rather than reading past the vector. Surplus pieces are
    // dropped.
    if (p[0] == '%' && (p[1] == 'd' || p[1] == 's') && next < pieces.size()) {
      out += pieces[next++];
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

}  // namespace

// Taken from the array itself, so it follows the table when entries are added.
std::size_t CatalogueSize() { return sizeof(kCatalogue) / sizeof(kCatalogue[0]); }

// The index is the position in the table, not the report number: 0 gives the entry 101. It is not
// checked and has to be below CatalogueSize(). The reference stays valid for the life of the
// program.
const CatalogueEntry& CatalogueEntryAt(std::size_t i) { return kCatalogue[i]; }

// For "left: Ein Posenwinkel ist zu groß zum Umrechnen" the entry 660 matches with the piece
// "left", and the result is 660 with "left: a pose angle too large to convert".
CataloguedReport LookUpReport(const std::string& german) {
  std::vector<std::string> pieces;
  // Tried one after another, and the first match decides, so of two patterns that fit the same
  // text the earlier one wins. The table is not sorted by number (620 stands after 696), which
  // rules out a binary search by code.
  for (const CatalogueEntry& entry : kCatalogue) {
    // A failed match can leave pieces behind. For "Rotationsform pose: 2 von 5 Posen abgelehnt"
    // the try at 501 stores "Rotationsform" before it fails at the space; without clearing, Fill
    // would put that in place of "pose" once 627 matches.
    pieces.clear();
    if (Match(entry.german, german, pieces)) return CataloguedReport{entry.code, Fill(entry.english, pieces)};
  }
  // No entry has the number 0, so it marks a text the catalogue does not know. The German text
  // stands in for the English one, so the message is still shown in full.
  return CataloguedReport{0, german};
}

// An unknown text comes back in German, and the result alone does not tell this; a caller that
// needs to know has to look at the code from LookUpReport.
std::string EnglishText(const std::string& german) { return LookUpReport(german).english; }

}  // namespace vantrel
