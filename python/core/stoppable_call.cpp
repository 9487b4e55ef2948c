/*
 * Moves the work to a detached thread and polls its future from the caller, so that a signal can
 * end the wait without ending the work.
 */
#include "python/core/stoppable_call.h"

#include <pybind11/pybind11.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <utility>

namespace vantrel {
namespace python {

void RunStoppable(std::function<void()> work) {
  // Shared ownership keeps the task alive in its thread after an exception has left this function.
  auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
  std::future<void> finished = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  while (true) {
    std::future_status status;
    {
      pybind11::gil_scoped_release released;
      status = finished.wait_for(std::chrono::milliseconds(20));
    }
    if (status == std::future_status::ready) break;
    if (PyErr_CheckSignals() != 0) throw pybind11::error_already_set();
  }
  finished.get();
}

}  // namespace python
}  // namespace vantrel
