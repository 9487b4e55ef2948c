/*
 * Swaps itself in as message sink on construction and restores the earlier one on destruction, so
 * nested recorders must end in reverse order.
 */
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace testing {

// previous_ is declared last, so mutex_ and messages_ exist before a report can reach Record.
RecordingSink::RecordingSink() : previous_(SetMessageSink(&RecordingSink::Record, this)) {}

RecordingSink::~RecordingSink() { SetMessageSink(previous_.sink, previous_.context); }

void RecordingSink::Record(const std::string& text, void* context) {
  auto* self = static_cast<RecordingSink*>(context);
  std::lock_guard<std::mutex> lock(self->mutex_);
  self->messages_.push_back(text);
}

std::vector<std::string> RecordingSink::Messages() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return messages_;
}

void RecordingSink::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  messages_.clear();
}

}  // namespace testing
}  // namespace vantrel
