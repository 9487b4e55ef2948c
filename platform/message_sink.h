#pragma once

#include <string>

namespace vantrel {

// Receives every text that ReportError shows. The default sink shows a modal
// box with one OK button on Windows and writes one line to standard error
// elsewhere. A sink may be called from several threads at once.
using MessageSink = void (*)(const std::string& text, void* context);

// Installs a sink (nullptr restores the default) and returns the previous one.
struct InstalledSink {
  MessageSink sink;
  void* context;
};
InstalledSink SetMessageSink(MessageSink sink, void* context);

// Hands the text to the installed sink; returns when the sink returns.
void ShowMessage(const std::string& text);

}  // namespace vantrel
