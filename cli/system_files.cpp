#include "cli/system_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#ifdef _WIN32
// GetFileInformationByHandleEx with FileIdInfo: Windows 8 and later.
#if !defined(_WIN32_WINNT) || _WIN32_WINNT < 0x0602
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0602
#endif
#include <io.h>
#include <windows.h>

#include <cstring>
#else
#include <unistd.h>
#endif

namespace vantrel {
namespace cli {

#ifdef _WIN32

namespace {

std::wstring Wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), &wide[0], length);
  return wide;
}

bool IsDirectoryPath(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Windows opens no directory as a file; errno then says so as on Linux.
int Open(const std::string& path, int flags, int mode) {
  const std::wstring wide = Wide(path);
  // A name that is not UTF-8 opens nothing rather than some other file.
  if (wide.empty() || wide.find(L'\0') != std::wstring::npos) {
    errno = ENOENT;
    return -1;
  }
  const int fd = _wopen(wide.c_str(), flags | _O_BINARY | _O_NOINHERIT, mode);
  if (fd < 0 && IsDirectoryPath(wide)) errno = EISDIR;
  return fd;
}

// Standard handles that Wine makes from Linux descriptors answer only the
// newer query, and without a volume serial number.
bool IdentifyByFileId(HANDLE handle, FileIdentity* identity) {
  FILE_ID_INFO id;
  FILE_BASIC_INFO basic;
  if (!GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id) ||
      !GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)) {
    return false;
  }
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  std::memcpy(&low, id.FileId.Identifier, sizeof low);
  std::memcpy(&high, id.FileId.Identifier + sizeof low, sizeof high);
  identity->directory = (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  identity->regular = !identity->directory;
  identity->device = id.VolumeSerialNumber;
  // The upper half is 0 but on ReFS; it still counts there.
  identity->file = low ^ (high * 0x9E3779B97F4A7C15ull);
  return true;
}

bool IdentifyHandle(HANDLE handle, FileIdentity* identity) {
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return false;
  *identity = FileIdentity();
  // A console or a pipe is no file on a volume.
  if (GetFileType(handle) != FILE_TYPE_DISK) return true;
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(handle, &information)) return IdentifyByFileId(handle, identity);
  identity->directory = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  identity->regular = !identity->directory;
  identity->device = information.dwVolumeSerialNumber;
  identity->file = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
  return true;
}

}  // namespace

int OpenForReading(const std::string& path) { return Open(path, _O_RDONLY, 0); }

int OpenForWriting(const std::string& path) {
  return Open(path, _O_WRONLY | _O_CREAT | _O_TRUNC, _S_IREAD | _S_IWRITE);
}

bool IdentifyPath(const std::string& path, FileIdentity* identity) {
  const std::wstring wide = Wide(path);
  if (wide.empty()) return false;
  // Only the attributes are read, so a file that others hold open counts too.
  const HANDLE handle =
      CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool known = IdentifyHandle(handle, identity);
  CloseHandle(handle);
  return known;
}

bool IdentifyDescriptor(int fd, FileIdentity* identity) {
  return IdentifyHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), identity);
}

#else

namespace {

int Open(const std::string& path, int flags, mode_t mode) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

void Fill(const struct stat& status, FileIdentity* identity) {
  identity->regular = S_ISREG(status.st_mode);
  identity->directory = S_ISDIR(status.st_mode);
  identity->device = static_cast<std::uint64_t>(status.st_dev);
  identity->file = static_cast<std::uint64_t>(status.st_ino);
}

}  // namespace

int OpenForReading(const std::string& path) { return Open(path, O_RDONLY, 0); }

int OpenForWriting(const std::string& path) { return Open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666); }

bool IdentifyPath(const std::string& path, FileIdentity* identity) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return false;
  Fill(status, identity);
  return true;
}

bool IdentifyDescriptor(int fd, FileIdentity* identity) {
  struct stat status;
  if (::fstat(fd, &status) != 0) return false;
  Fill(status, identity);
  return true;
}

#endif

bool SameIdentity(const FileIdentity& first, const FileIdentity& second) {
#ifdef _WIN32
  // A volume serial number of 0 is one Wine could not tell.
  const bool sameDevice = first.device == second.device || first.device == 0 || second.device == 0;
#else
  const bool sameDevice = first.device == second.device;
#endif
  return first.regular && second.regular && sameDevice && first.file == second.file;
}

bool IsDirectory(int fd) {
  FileIdentity identity;
  return IdentifyDescriptor(fd, &identity) && identity.directory;
}

}  // namespace cli
}  // namespace vantrel
