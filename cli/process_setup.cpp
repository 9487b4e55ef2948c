#include "cli/process_setup.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// shellapi.h needs the types of windows.h first.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#endif

namespace vantrel {
namespace cli {

#ifdef _WIN32

namespace {

UINT originalOutputCodePage = 0;

void RestoreOutputCodePage() { SetConsoleOutputCP(originalOutputCodePage); }

// Ctrl-C and a closed window end the process without the exit handlers; the
// console gets its code page back all the same. FALSE: the usual ending follows.
BOOL WINAPI RestoreOnInterrupt(DWORD) {
  RestoreOutputCodePage();
  return FALSE;
}

bool HasHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool IsConsole(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

std::string Utf8(const wchar_t* text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return std::string();
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &narrow[0], length, nullptr, nullptr);
  narrow.resize(static_cast<std::size_t>(length - 1));
  return narrow;
}

}  // namespace

void PrepareProcess(int* argc, char*** argv) {
  // A stream without a handle (closed by the caller) is left alone; its
  // writes fail and are reported.
  if (HasHandle(STD_INPUT_HANDLE)) _setmode(_fileno(stdin), _O_BINARY);
  if (HasHandle(STD_OUTPUT_HANDLE)) _setmode(_fileno(stdout), _O_BINARY);
  if (HasHandle(STD_ERROR_HANDLE)) _setmode(_fileno(stderr), _O_BINARY);

  if (IsConsole(STD_OUTPUT_HANDLE) || IsConsole(STD_ERROR_HANDLE)) {
    originalOutputCodePage = GetConsoleOutputCP();
    if (originalOutputCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
      std::atexit(&RestoreOutputCodePage);
      SetConsoleCtrlHandler(&RestoreOnInterrupt, TRUE);
    }
  }

  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return;
  static std::vector<std::string> words;
  static std::vector<char*> pointers;
  for (int i = 0; i < count; ++i) words.push_back(Utf8(wide[i]));
  LocalFree(wide);
  for (std::string& word : words) pointers.push_back(&word[0]);
  pointers.push_back(nullptr);
  *argc = count;
  *argv = pointers.data();
}

#else

void PrepareProcess(int*, char***) {}

#endif

}  // namespace cli
}  // namespace vantrel
