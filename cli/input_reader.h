#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {
namespace cli {

// Longest line any input may have; longer lines are refused, so that a file
// without line ends cannot fill the memory.
constexpr std::size_t kMaxLineBytes = 65536;

// Default cap on whole-file inputs (point pairs, poses, arm descriptions);
// the global option --max-input-bytes changes it.
constexpr std::size_t kDefaultInputLimit = 16u * 1024u * 1024u;

// Reads an input line by line through a fixed buffer: "-" is standard input,
// anything else a file path. Line ends may be LF, CR LF or CR alone; a UTF-8
// byte order mark is skipped. Throws InputError for a directory, a file that
// cannot be opened or read, a line longer than kMaxLineBytes, a NUL byte or
// UTF-16 text, and for more than `byteLimit` bytes in all (0: no limit). An
// input with a limit is read whole before any output, so it is refused when
// standard output writes to the same regular file (">> FILE"). A NUL
// byte or a failed read is raised only after every complete line before it
// has been returned.
class InputLines {
 public:
  InputLines(const std::string& path, std::size_t byteLimit);
  ~InputLines();
  InputLines(const InputLines&) = delete;
  InputLines& operator=(const InputLines&) = delete;

  // The next line without its line end; false at the end of the input. The
  // view stays valid until the next call.
  bool Next(std::string_view* line);
  // The 1-based number of the line last returned.
  long LineNumber() const { return lineNumber_; }
  // The line end of the line last returned: "\n", "\r\n", "\r", or "" for a
  // last line without one.
  const char* LineEnd() const { return lineEnd_; }
  // The path, or "standard input" for "-".
  const std::string& Name() const { return name_; }

 private:
  bool Fill();
  [[noreturn]] void Fail(const std::string& text) const;

  int fd_ = -1;
  bool ownsFd_ = false;
  std::string name_;
  std::size_t byteLimit_;
  std::size_t bytesRead_ = 0;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  bool skipLineFeed_ = false;
  bool started_ = false;
  // A fault met while reading ahead, raised once the lines before it are returned.
  std::string pendingFault_;
  bool pendingFaultNamesLine_ = false;
  long lineNumber_ = 0;
  const char* lineEnd_ = "";
};

// How messages name an input: the path, or "standard input" for "-".
inline std::string InputName(const std::string& path) { return path == "-" ? "standard input" : path; }

// The whole text of an input, with the checks and the cap of InputLines.
std::string ReadWholeInput(const std::string& path, std::size_t byteLimit);

// Whether two paths name the same existing regular file (or are the same
// text); "-" stands for the file standard input reads.
bool SameFile(const std::string& a, const std::string& b);

// Whether standard output writes to the regular file `path` ("-": the file
// standard input reads), as with `>> FILE`.
bool IsStandardOutput(const std::string& path);

}  // namespace cli
}  // namespace vantrel
