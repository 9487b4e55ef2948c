#include "cli/input_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/command_errors.h"
#include "cli/system_files.h"

namespace vantrel {
namespace cli {

namespace {

constexpr std::size_t kChunk = 65536;

std::string LimitText(std::size_t limit) {
  return "larger than the input limit of " + std::to_string(limit) +
         " bytes; raise it with the option --max-input-bytes N";
}

}  // namespace

InputLines::InputLines(const std::string& path, std::size_t byteLimit)
    : name_(InputName(path)), byteLimit_(byteLimit), buffer_(kMaxLineBytes + kChunk + 1) {
  if (path.empty()) throw InputError("an input file name is empty");
  // A whole input is read before the output is written: with ">> FILE" the
  // output would be appended to the very file it came from.
  if (byteLimit != 0 && IsStandardOutput(path)) {
    throw InputError("standard output is the input file " + (path == "-" ? "of standard input" : path) +
                     "; write the output to another file");
  }
  if (path == "-") {
    fd_ = 0;
  } else {
    fd_ = OpenForReading(path);
    if (fd_ < 0 && errno == EISDIR) Fail("is a directory, not a file");
    if (fd_ < 0) Fail(std::string("cannot open the file (") + std::strerror(errno) + ")");
    ownsFd_ = true;
  }
  if (IsDirectory(fd_)) Fail("is a directory, not a file");
}

InputLines::~InputLines() {
  if (ownsFd_) ::close(fd_);
}

void InputLines::Fail(const std::string& text) const { throw InputError(name_ + ": " + text); }

bool InputLines::Fill() {
  if (atEnd_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  ssize_t got = 0;
  do {
    got = ::read(fd_, buffer_.data() + end_, buffer_.size() - 1 - end_);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    if (errno == EISDIR) Fail("is a directory, not a file");
    // The complete lines read so far are still returned; the fault comes after them.
    pendingFault_ = std::string("cannot read (") + std::strerror(errno) + ")";
    atEnd_ = true;
    return false;
  }
  if (got == 0) {
    atEnd_ = true;
    return false;
  }
  const std::size_t fresh = static_cast<std::size_t>(got);
  bytesRead_ += fresh;
  if (byteLimit_ != 0 && bytesRead_ > byteLimit_) Fail(LimitText(byteLimit_));
  const char* start = buffer_.data() + end_;
  end_ += fresh;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(buffer_.data());
  if (lineNumber_ == 0 && end_ >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
    Fail("is UTF-16 text; save it as UTF-8 or ASCII");
  }
  if (const void* nul = std::memchr(start, '\0', fresh)) {
    // The lines before the one with the NUL byte are still returned whole.
    end_ = static_cast<std::size_t>(static_cast<const char*>(nul) - buffer_.data());
    pendingFault_ = "holds a NUL byte: this is not plain text (UTF-16 text must be saved as UTF-8 or ASCII)";
    pendingFaultNamesLine_ = true;
    atEnd_ = true;
  }
  return true;
}

bool InputLines::Next(std::string_view* line) {
  while (true) {
    if (!started_) {
      // The first bytes decide on a UTF-8 byte order mark, which is skipped.
      started_ = true;
      while (end_ < 3 && Fill()) {
      }
      const unsigned char* b = reinterpret_cast<const unsigned char*>(buffer_.data());
      if (end_ >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) begin_ = 3;
    }
    if (skipLineFeed_ && begin_ < end_) {
      if (buffer_[begin_] == '\n') ++begin_;
      skipLineFeed_ = false;
    }
    const char* start = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    std::size_t i = 0;
    while (i < available && start[i] != '\n' && start[i] != '\r') ++i;
    // A CR as the last byte read: reads on to see whether an LF follows it.
    if (i + 1 == available && start[i] == '\r' && i <= kMaxLineBytes && !atEnd_) {
      Fill();
      continue;
    }
    if (i < available) {
      *line = std::string_view(start, i);
      lineEnd_ = start[i] == '\n' ? "\n" : i + 1 < available && start[i + 1] == '\n' ? "\r\n" : "\r";
      if (start[i] == '\r') skipLineFeed_ = true;
      begin_ += i + 1;
      ++lineNumber_;
      if (i > kMaxLineBytes) Fail("line " + std::to_string(lineNumber_) + " is longer than " +
                                  std::to_string(kMaxLineBytes) + " bytes");
      return true;
    }
    if (available > kMaxLineBytes) {
      Fail("line " + std::to_string(lineNumber_ + 1) + " is longer than " + std::to_string(kMaxLineBytes) + " bytes");
    }
    if (!Fill()) {
      if (skipLineFeed_) skipLineFeed_ = false;
      if (!pendingFault_.empty()) {
        Fail(pendingFaultNamesLine_ ? "line " + std::to_string(lineNumber_ + 1) + " " + pendingFault_ : pendingFault_);
      }
      if (begin_ == end_) return false;
      // A last line without a line end.
      *line = std::string_view(buffer_.data() + begin_, end_ - begin_);
      lineEnd_ = "";
      begin_ = end_;
      ++lineNumber_;
      return true;
    }
  }
}

std::string ReadWholeInput(const std::string& path, std::size_t byteLimit) {
  InputLines lines(path, byteLimit);
  std::string text;
  std::string_view line;
  // Every line end becomes LF, and a last line without one gains it.
  while (lines.Next(&line)) {
    text.append(line.data(), line.size());
    text += '\n';
  }
  return text;
}

namespace {

// The status of a path, "-" meaning what standard input reads.
bool StatusOf(const std::string& path, FileIdentity* status) {
  return path == "-" ? IdentifyDescriptor(0, status) : IdentifyPath(path, status);
}

// Only regular files count: a terminal or a pipe may well be both ends.
bool SameRegularFile(const FileIdentity& first, const FileIdentity& second) {
  return SameIdentity(first, second);
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  FileIdentity first, second;
  if (!StatusOf(a, &first) || !StatusOf(b, &second)) return false;
  return SameRegularFile(first, second);
}

bool IsStandardOutput(const std::string& path) {
  FileIdentity first, second;
  if (!StatusOf(path, &first) || !IdentifyDescriptor(1, &second)) return false;
  return SameRegularFile(first, second);
}

}  // namespace cli
}  // namespace vantrel
