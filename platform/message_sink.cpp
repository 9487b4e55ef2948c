#include "platform/message_sink.h"

#include <cstdio>
#include <mutex>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace vantrel {
namespace {

#ifdef _WIN32
// The library's texts are UTF-8 ("Länge"); the box shows UTF-16.
std::wstring Utf8ToUtf16(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) {
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], size);
  }
  return wide;
}

// A modal box with a single OK button; it blocks the calling thread until
// it is closed.
void DefaultSink(const std::string& text, void*) {
  const std::wstring wide = Utf8ToUtf16(text);
  MessageBoxW(nullptr, wide.c_str(), L"Vantrel", MB_OK | MB_TASKMODAL);
}
#else
void DefaultSink(const std::string& text, void*) {
  // One whole line per report, even when several threads report at once.
  static std::mutex lineMutex;
  std::lock_guard<std::mutex> lock(lineMutex);
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}
#endif

struct SinkState {
  std::mutex mutex;
  MessageSink sink = nullptr;
  void* context = nullptr;
};

SinkState& State() {
  static SinkState state;
  return state;
}

}  // namespace

InstalledSink SetMessageSink(MessageSink sink, void* context) {
  SinkState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  InstalledSink previous{state.sink, state.context};
  state.sink = sink;
  state.context = context;
  return previous;
}

void ShowMessage(const std::string& text) noexcept {
  // A sink that throws loses its report, not the computation that made it.
  try {
    SinkState& state = State();
    MessageSink sink;
    void* context;
    {
      std::lock_guard<std::mutex> lock(state.mutex);
      sink = state.sink;
      context = state.context;
    }
    if (sink == nullptr) {
      DefaultSink(text, nullptr);
    } else {
      sink(text, context);
    }
  } catch (...) {
  }
}

void ShowMessageByDefault(const std::string& text) { DefaultSink(text, nullptr); }

}  // namespace vantrel
