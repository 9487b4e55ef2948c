#pragma once

#include <cstdint>
#include <string>

namespace vantrel {
namespace cli {

// File access that behaves alike on Linux and Windows. Paths are UTF-8 (on
// Windows turned into UTF-16 for the system), files are opened in binary mode
// and not inherited by child processes. Both return a descriptor, or -1 with
// errno set: EISDIR for a directory.
int OpenForReading(const std::string& path);
int OpenForWriting(const std::string& path);

// What tells two names of one file apart from two files: the device and inode
// on Linux, the volume serial number and file index on Windows.
struct FileIdentity {
  bool regular = false;  // a regular file, not a terminal, pipe or directory
  bool directory = false;
  std::uint64_t device = 0;
  std::uint64_t file = 0;
};

// False when the path or descriptor cannot be examined.
bool IdentifyPath(const std::string& path, FileIdentity* identity);
bool IdentifyDescriptor(int fd, FileIdentity* identity);

// Whether both name one regular file.
bool SameIdentity(const FileIdentity& first, const FileIdentity& second);

// Whether an open descriptor is a directory.
bool IsDirectory(int fd);

}  // namespace cli
}  // namespace vantrel
