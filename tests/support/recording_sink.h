#pragma once

#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/message_sink.h"

namespace vantrel {
namespace testing {

// Records every reported text while alive, instead of showing it.
class RecordingSink {
 public:
  RecordingSink();
  ~RecordingSink();
  RecordingSink(const RecordingSink&) = delete;
  RecordingSink& operator=(const RecordingSink&) = delete;

  std::vector<std::string> Messages() const;
  void Clear();

 private:
  static void Record(const std::string& text, void* context);
  mutable std::mutex mutex_;
  std::vector<std::string> messages_;
  InstalledSink previous_;
};

}  // namespace testing
}  // namespace vantrel
