#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace vantrel {
namespace cli {

// The threads a list uses when --jobs is not given: the cores available, at
// least one. On Linux those the process may run on (taskset, cgroups).
inline int AvailableCores() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
#endif
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

// Reads batches one after another on the calling thread, processes them on
// `jobs` threads, at most the cores available, and emits each on the calling
// thread in reading order. At most 2 * threads batches are in flight, so the
// memory stays bounded. `read` fills a batch and returns false when there is
// none left; `process` must not touch anything shared; an exception of `read`
// or `emit` ends the run after the threads have stopped. With jobs 1
// everything runs on the calling thread.
template <typename Batch, typename Read, typename Process, typename Emit>
void RunInOrder(int jobs, Read read, Process process, Emit emit) {
  // Threads beyond the cores only hold more batches in memory and take turns.
  if (jobs > 1) jobs = std::min(jobs, AvailableCores());
  if (jobs <= 1) {
    Batch batch;
    while (read(batch)) {
      process(batch);
      emit(batch);
    }
    return;
  }
  struct Slot {
    Batch batch;
    bool done = false;
    std::exception_ptr fault;
  };
  std::mutex mutex;
  std::condition_variable work;
  std::condition_variable finished;
  std::deque<Slot*> queue;
  bool stop = false;

  std::vector<std::unique_ptr<Slot>> slots;
  std::vector<Slot*> free;
  for (int i = 0; i < 2 * jobs; ++i) {
    slots.push_back(std::make_unique<Slot>());
    free.push_back(slots.back().get());
  }

  auto worker = [&]() {
    for (;;) {
      Slot* slot = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex);
        work.wait(lock, [&] { return stop || !queue.empty(); });
        if (stop) return;
        slot = queue.front();
        queue.pop_front();
      }
      try {
        process(slot->batch);
      } catch (...) {
        slot->fault = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> lock(mutex);
        slot->done = true;
      }
      finished.notify_all();
    }
  };

  // Stops and joins the threads however the run ends.
  struct Threads {
    std::vector<std::thread> threads;
    std::mutex& mutex;
    std::condition_variable& work;
    bool& stop;
    ~Threads() {
      {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
      }
      work.notify_all();
      for (std::thread& thread : threads) thread.join();
    }
  } threads{{}, mutex, work, stop};
  // A system that gives fewer threads than asked for runs on those it gives.
  for (int i = 0; i < jobs; ++i) {
    try {
      threads.threads.emplace_back(worker);
    } catch (const std::system_error&) {
      if (threads.threads.empty()) throw;
      break;
    }
  }

  std::deque<Slot*> inFlight;
  auto emitOldest = [&]() {
    Slot* slot = inFlight.front();
    {
      std::unique_lock<std::mutex> lock(mutex);
      finished.wait(lock, [&] { return slot->done; });
    }
    inFlight.pop_front();
    if (slot->fault) std::rethrow_exception(slot->fault);
    emit(slot->batch);
    free.push_back(slot);
  };
  for (;;) {
    if (free.empty()) {
      emitOldest();
      continue;
    }
    Slot* slot = free.back();
    if (!read(slot->batch)) break;
    free.pop_back();
    slot->done = false;
    {
      std::lock_guard<std::mutex> lock(mutex);
      queue.push_back(slot);
    }
    inFlight.push_back(slot);
    work.notify_one();
  }
  while (!inFlight.empty()) emitOldest();
}

}  // namespace cli
}  // namespace vantrel
