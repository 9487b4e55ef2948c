#include "platform/message_sink.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/report_catalogue.h"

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

// The one place where the process's reports are routed: a C++ sink, or a
// host's handler with its forwarder, each with its context.
struct HostRoute {
  HostForwarder forwarder = nullptr;
  HostFunction handler = nullptr;
  void* context = nullptr;
};

struct Routing {
  std::mutex mutex;
  MessageSink sink = nullptr;
  void* context = nullptr;
  HostRoute host;
  std::atomic<MessageLanguage> language{MessageLanguage::kGerman};
};

Routing& State() {
  static Routing routing;
  return routing;
}

thread_local InstalledCapture threadCapture{nullptr, nullptr};

// The sink that stands for a host's handler while one is set; the handler is
// read again for every report, under the routing's mutex.
void ForwardToHost(const std::string& text, void*) {
  Routing& routing = State();
  HostRoute host;
  {
    std::lock_guard<std::mutex> lock(routing.mutex);
    host = routing.host;
  }
  const int code = LookUpReport(text).code;
  const std::string shown = routing.language.load() == MessageLanguage::kEnglish ? EnglishText(text) : text;
  if (host.handler != nullptr) {
    host.forwarder(host.handler, code, shown, host.context);
  } else {
    // Removed while this report was on its way.
    DefaultSink(shown, nullptr);
  }
}

// Delivers the text to the route; false when only the default is there and
// allowDefault is false.
bool Deliver(const std::string& text, bool allowDefault) {
  if (threadCapture.capture != nullptr) {
    threadCapture.capture(text, threadCapture.context);
    return true;
  }
  Routing& routing = State();
  MessageSink sink;
  void* context;
  {
    std::lock_guard<std::mutex> lock(routing.mutex);
    sink = routing.sink;
    context = routing.context;
  }
  if (sink == &ForwardToHost) {
    ForwardToHost(text, context);
    return true;
  }
  if (sink == nullptr && !allowDefault) return false;
  const std::string shown = routing.language.load() == MessageLanguage::kEnglish ? EnglishText(text) : text;
  if (sink == nullptr) {
    DefaultSink(shown, nullptr);
  } else {
    sink(shown, context);
  }
  return true;
}

}  // namespace

InstalledSink SetMessageSink(MessageSink sink, void* context) {
  Routing& routing = State();
  std::lock_guard<std::mutex> lock(routing.mutex);
  InstalledSink previous{routing.sink, routing.context};
  routing.sink = sink;
  routing.context = context;
  return previous;
}

void SetHostHandler(HostForwarder forwarder, HostFunction handler, void* context) {
  Routing& routing = State();
  std::lock_guard<std::mutex> lock(routing.mutex);
  const bool set = handler != nullptr && forwarder != nullptr;
  routing.host = set ? HostRoute{forwarder, handler, context} : HostRoute{};
  routing.sink = set ? &ForwardToHost : nullptr;
  routing.context = nullptr;
}

MessageLanguage SetMessageLanguage(MessageLanguage language) { return State().language.exchange(language); }

MessageLanguage CurrentMessageLanguage() { return State().language.load(); }

InstalledCapture SetThreadReportCapture(ReportCapture capture, void* context) {
  const InstalledCapture previous = threadCapture;
  threadCapture = InstalledCapture{capture, context};
  return previous;
}

void ShowMessage(const std::string& text) noexcept {
  // A sink that throws loses its report, not the computation that made it.
  try {
    Deliver(text, true);
  } catch (...) {
  }
}

bool ShowMessageWithoutDefault(const std::string& germanText) noexcept {
  try {
    return Deliver(germanText, false);
  } catch (...) {
    return true;
  }
}

void ShowMessageByDefault(const std::string& text) { DefaultSink(text, nullptr); }

}  // namespace vantrel
