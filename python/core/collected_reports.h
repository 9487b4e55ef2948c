#pragma once

#include <string>
#include <vector>

namespace vantrel {
namespace python {

// Collects the texts of every library report made on the constructing thread
// while alive, instead of showing them. The collecting sink is installed when
// the first such scope on any thread opens and the previous sink restored
// when the last one closes, so that calls on several threads (the shifts run
// without the interpreter lock) each keep their own reports. Scopes nest: an
// inner one takes the reports until it closes.
class CollectedReports {
 public:
  CollectedReports();
  ~CollectedReports();
  CollectedReports(const CollectedReports&) = delete;
  CollectedReports& operator=(const CollectedReports&) = delete;

  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  std::vector<std::string> texts_;
  std::vector<std::string>* outer_;
};

}  // namespace python
}  // namespace vantrel
