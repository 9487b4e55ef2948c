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

}  // namespace vantrel
