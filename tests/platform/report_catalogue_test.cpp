/*
 * Checks the lookup that turns a German report text into a code and an English text. Sample texts
 * test how numbers and names are carried over, a walk over the whole catalogue tests that its
 * entries are distinct and can be found, and a last test compares the catalogue with the
 * documentation page.
 */
#include "platform/report_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace vantrel {
namespace {

TEST(ReportCatalogue, FillsTheNumbersAndNamesOfTheText) {
  struct Case {
    const char* german;
    int code;
    const char* english;
  };
  // A text that fits no entry, such as one with a missing number or trailing characters, yields
  // code 0 and comes back unchanged as the English text.
  const Case cases[] = {
      {"Matrix: Dimension zu groß: 3 x -7", 103, "Matrix: dimension too large: 3 x -7"},
      {"Vector: Falscher Index: 4", 111, "Vector: index out of range: 4"},
      {"Vektor hat numerisch Länge 0 !!", 117, "The vector has length 0 numerically"},
      {"VBInterface: Nullzeiger als Argument", 501, "VBInterface: null pointer as argument"},
      {"ShiftInBase: Interner Fehler", 502, "ShiftInBase: internal error"},
      {"Rotationsform quaternion-xyzw: 3 von 10 Posen abgelehnt", 627,
       "Rotation form quaternion-xyzw: 3 of 10 poses refused"},
      {"Vector: Falscher Index: ", 0, "Vector: Falscher Index: "},
      {"Vector: Falscher Index: 4x", 0, "Vector: Falscher Index: 4x"},
      {"Matrix: Keine rechte Seite!", 0, "Matrix: Keine rechte Seite!"},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    const CataloguedReport report = LookUpReport(c.german);
    EXPECT_EQ(report.code, c.code) << c.german;
    EXPECT_EQ(report.english, c.english) << c.german;
  }
}

TEST(ReportCatalogue, NumbersAreUniqueAndEveryEntryFindsItself) {
  std::set<int> codes;
  for (std::size_t i = 0; i < CatalogueSize(); ++i) {
    const CatalogueEntry& entry = CatalogueEntryAt(i);
    // insert().second is false when the code was already in the set.
    EXPECT_TRUE(codes.insert(entry.code).second) << entry.code;
    std::string german = entry.german;
    // Puts sample values in place of the placeholders to form a real report. The loops end because
    // neither "12" nor "Name" contains a placeholder.
    for (std::string::size_type at; (at = german.find("%d")) != std::string::npos;) german.replace(at, 2, "12");
    for (std::string::size_type at; (at = german.find("%s")) != std::string::npos;) german.replace(at, 2, "Name");
    EXPECT_EQ(LookUpReport(german).code, entry.code) << entry.german;
  }
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// The list of report numbers in the documentation holds every entry as it is.
TEST(ReportCatalogue, IsListedInTheDocumentation) {
  std::ifstream page(VANTREL_SOURCE_DIR "/docs/conventions.md");
  ASSERT_TRUE(page) << "docs/conventions.md";
  std::stringstream text;
  text << page.rdbuf();
  for (std::size_t i = 0; i < CatalogueSize(); ++i) {
    const CatalogueEntry& entry = CatalogueEntryAt(i);
    // The row must match character for character, placeholders included, so changing a catalogue
    // text means changing the page too.
    const std::string row = "| " + std::to_string(entry.code) + " | " + entry.german + " | " + entry.english + " |";
    EXPECT_NE(text.str().find(row), std::string::npos) << row;
  }
}

}  // namespace
}  // namespace vantrel
