#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vantrel {
namespace cli {

// Buffered output to standard output ("-") or a file, written with write(2)
// so that every failure (a full disk, a closed pipe) is seen: WriteError
// names the output and the reason. A regular file whose write fails is
// removed, so that no half-written file is left; one that is not closed
// (a run ended by bad input) keeps what was written.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(const char* text, std::size_t length) {
    if (length > buffer_.size() - used_) Flush();
    if (length > buffer_.size()) {
      WriteOut(text, length);
      return;
    }
    std::copy(text, text + length, buffer_.data() + used_);
    used_ += length;
  }
  void Flush();
  // Flushes and, for a file, closes it; a failure is a WriteError.
  void Close();

 private:
  void WriteOut(const char* text, std::size_t length);
  [[noreturn]] void Fail(int error);

  std::string name_;
  int fd_ = 1;
  bool ownsFd_ = false;
  std::string removablePath_;  // the regular file opened, removed when a write fails
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

}  // namespace cli
}  // namespace vantrel
