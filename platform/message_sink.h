#pragma once

#include <string>

namespace vantrel {

/// Receives every text that ReportError shows, in UTF-8, with the context
/// given when it was installed. The default sink shows a modal box with one OK
/// button on Windows and writes one line to standard error elsewhere. A sink
/// may be called from several threads at once; an exception it throws is
/// dropped and the reporting computation goes on.
using MessageSink = void (*)(const std::string& text, void* context);

/// A sink together with its context, as SetMessageSink returns it.
struct InstalledSink {
  MessageSink sink;  ///< The sink, nullptr for the default one.
  void* context;     ///< Handed to the sink with every text.
};

/// Installs a sink (nullptr restores the default) and returns the previous one.
/// Safe while other threads report.
InstalledSink SetMessageSink(MessageSink sink, void* context);

/// Hands the text to the installed sink and returns when the sink returns.
/// Never throws: whatever the sink throws ends here.
void ShowMessage(const std::string& text) noexcept;

/// Shows the text as the default sink does, whatever sink is installed.
void ShowMessageByDefault(const std::string& text);

/// The language of the texts that sinks and host handlers receive.
enum class MessageLanguage {
  kGerman,   ///< The library's own texts (the default).
  kEnglish,  ///< The English texts of the report catalogue.
};

/// Sets the language of the delivered texts for the whole process and returns
/// the previous one. Safe while other threads report.
MessageLanguage SetMessageLanguage(MessageLanguage language);

/// The language currently set.
MessageLanguage CurrentMessageLanguage();

/// Any function pointer of a host's handler, as the routing stores it; only
/// its forwarder knows its real type and calling convention.
using HostFunction = void (*)();

/// Calls a host's handler with one report: its catalogue code and its text in
/// the current language.
using HostForwarder = void (*)(HostFunction handler, int code, const std::string& text, void* context);

/// Routes every report to a host's handler through its forwarder, in place of
/// the installed sink; a null handler restores the default sink. The handler,
/// its forwarder and its context are changed together, so that a report never
/// pairs one handler with another's context. Safe while other threads report.
void SetHostHandler(HostForwarder forwarder, HostFunction handler, void* context);

/// Receives the reports of one thread while installed, as the library made
/// them (German), before and instead of any sink.
using ReportCapture = void (*)(const std::string& germanText, void* context);

/// A capture together with its context, as SetThreadReportCapture returns it.
struct InstalledCapture {
  ReportCapture capture;  ///< The capture, nullptr for none.
  void* context;          ///< Handed to the capture with every text.
};

/// Installs a capture for the calling thread only (nullptr removes it) and
/// returns the previous one of this thread.
InstalledCapture SetThreadReportCapture(ReportCapture capture, void* context);

/// Hands the text to a host's handler or an installed sink, and drops it when
/// only the default sink is there: for callers that must never write to
/// standard error or open a window. Returns whether someone received it.
bool ShowMessageWithoutDefault(const std::string& germanText) noexcept;

}  // namespace vantrel
