#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "operations/report.h"
#include "operations/status.h"
#include "operations/values.h"
#include "platform/message_sink.h"

namespace vantrel {

// Hands a report to the host's handler (or an installed sink) and drops it
// when neither is there: the functions from ordinal 6 on never show a box
// or write to a stream.
inline void ReportToHost(const std::string& germanText) noexcept { ShowMessageWithoutDefault(germanText); }

// The reports an operation made, to the host's handler.
inline void ReportToHost(const operations::Reports& reports) noexcept {
  for (const operations::Report& report : reports) ReportToHost(report.german);
}

// Whether any of the pointers is null; "<name>: Nullzeiger als Argument" is
// then reported once.
inline bool NullArgument(const char* name, std::initializer_list<const void*> pointers) noexcept {
  for (const void* p : pointers) {
    if (p == nullptr) {
      try {
        ReportToHost(std::string(name) + ": Nullzeiger als Argument");
      } catch (...) {
      }
      return true;
    }
  }
  return false;
}

// Reports "<name>: Ungueltiges Argument <argument>" and returns a bad
// argument: a count, mode or flag out of its range.
inline operations::Status RefuseArgument(const char* name, const char* argument) noexcept {
  try {
    ReportToHost(std::string(name) + ": Ungueltiges Argument " + argument);
  } catch (...) {
  }
  return operations::Status::kBadArgument;
}

// The status of an operation that refused its arguments: its own reports go
// to the host, or "<name>: Ungueltige Argumente" when it made none.
inline operations::Status Refused(const char* name, const operations::Reports& reports) noexcept {
  if (!reports.empty()) {
    ReportToHost(reports);
  } else {
    try {
      ReportToHost(std::string(name) + ": Ungueltige Argumente");
    } catch (...) {
    }
  }
  return operations::Status::kBadArgument;
}

template <std::size_t N>
std::array<double, N> ReadValues(const double* in) {
  std::array<double, N> values;
  for (std::size_t i = 0; i < N; ++i) values[i] = in[i];
  return values;
}

template <std::size_t N>
void WriteValues(const std::array<double, N>& values, double* out) {
  for (std::size_t i = 0; i < N; ++i) out[i] = values[i];
}

// Writes the values an operation gave for its status: nothing for a bad
// argument, not-a-number for no answer, the values otherwise.
template <std::size_t N>
void WriteForStatus(operations::Status status, const std::array<double, N>& values, double* out) {
  if (status == operations::Status::kBadArgument) return;
  if (status == operations::Status::kNoAnswer) {
    WriteValues(operations::NotANumber<N>(), out);
  } else {
    WriteValues(values, out);
  }
}

// Runs the body of an exported operation: its reports go to the host and its
// status is returned. An exception from the body is reported as "<name>:
// Interner Fehler" and returns no answer.
template <typename Body>
int RunOperationExport(const char* name, Body body) noexcept {
  try {
    return static_cast<int>(body());
  } catch (...) {
    try {
      ReportToHost(std::string(name) + ": Interner Fehler");
    } catch (...) {
    }
    return static_cast<int>(operations::Status::kNoAnswer);
  }
}

}  // namespace vantrel
