/*
 * Gathers output in a 256 KiB buffer and sends it on with write(2), turning failures into a
 * WriteError through Fail. The destructor closes the file but does not flush, so a run that
 * succeeds has to end with Close.
 */
#include "cli/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/command_errors.h"
#include "cli/system_files.h"

namespace vantrel {
namespace cli {

OutputFile::OutputFile(const std::string& path)
    : name_(path == "-" ? "standard output" : path), buffer_(1u << 18) {
  if (path != "-") {
    fd_ = OpenForWriting(path);
    if (fd_ < 0) throw WriteError(path + ": cannot open for writing (" + std::strerror(errno) + ")");
    ownsFd_ = true;
    struct stat status;
    // Devices and pipes are left out, so a failed write to one does not unlink its path.
    if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) removablePath_ = path;
  }
}

OutputFile::~OutputFile() {
  if (ownsFd_) ::close(fd_);
}

void OutputFile::WriteOut(const char* text, std::size_t length) {
  while (length > 0) {
    // write may take fewer bytes than asked; the loop goes on with the rest.
    const ssize_t written = ::write(fd_, text, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

void OutputFile::Flush() {
  const std::size_t pending = used_;
  // Reset before writing, so that a later Flush does not send the same bytes again after a throw.
  used_ = 0;
  WriteOut(buffer_.data(), pending);
}

void OutputFile::Close() {
  Flush();
  if (ownsFd_) {
    // Given up before the close, so that neither Fail nor the destructor closes the descriptor a
    // second time.
    ownsFd_ = false;
    if (::close(fd_) != 0) {
      const int error = errno;
      fd_ = -1;
      Fail(error);
    }
  }
}

void OutputFile::Fail(int error) {
  std::string text = name_ + ": cannot write (" + std::strerror(error) + ")";
  // A regular file that could not be written whole is not left behind.
  if (!removablePath_.empty()) {
    if (ownsFd_) ::close(fd_);
    ownsFd_ = false;
    if (::unlink(removablePath_.c_str()) == 0) text += "; the incomplete file was removed";
    removablePath_.clear();
  }
  throw WriteError(text);
}

}  // namespace cli
}  // namespace vantrel
