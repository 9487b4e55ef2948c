#pragma once

#include <cstddef>
#include <string>

namespace vantrel {

/// One entry of the report catalogue: the stable number of a report and its
/// text in German (as the library reports it) and in English. In both texts
/// %d stands for an integer and %s for a name (of an exported function), in
/// the same order.
struct CatalogueEntry {
  int code;             ///< Stable number, never reused.
  const char* german;   ///< The library's text, the key of the lookup.
  const char* english;  ///< The same report in English.
};

/// The number of entries of the catalogue.
std::size_t CatalogueSize();

/// Entry i of the catalogue, 0 <= i < CatalogueSize(), in the order of their
/// numbers.
const CatalogueEntry& CatalogueEntryAt(std::size_t i);

/// The number of a report's German text and its English text, the integers
/// and names of the German one put in. Code 0 for a text the catalogue does
/// not hold; its English text is then the text itself.
struct CataloguedReport {
  int code;             ///< The entry's number, 0 if none matches.
  std::string english;  ///< The English text.
};

/// Looks the German text of a report up in the catalogue.
CataloguedReport LookUpReport(const std::string& german);

/// LookUpReport(german).english.
std::string EnglishText(const std::string& german);

}  // namespace vantrel
