#pragma once

#include <functional>

namespace vantrel {
namespace python {

// Runs `work` on a thread of its own while the calling thread waits without
// the interpreter lock and checks for signals every 20 ms: Ctrl-C then raises
// KeyboardInterrupt at once (as pybind11::error_already_set) and the work
// finishes in the background. So `work` must own everything it reads and
// writes. An exception of `work` is rethrown.
void RunStoppable(std::function<void()> work);

}  // namespace python
}  // namespace vantrel
