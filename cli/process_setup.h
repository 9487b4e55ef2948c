#pragma once

namespace vantrel {
namespace cli {

// Makes the standard streams and the arguments behave as on Linux. On
// Windows, standard input, output and error pass bytes unchanged (no CR LF
// translation, no end of input at Ctrl-Z), the arguments are taken from the
// wide command line as UTF-8, and a console shows the UTF-8 output while the
// tool runs (its code page is restored at exit). Elsewhere nothing changes.
// `argv` may be replaced by arguments that live until the process ends.
void PrepareProcess(int* argc, char*** argv);

}  // namespace cli
}  // namespace vantrel
