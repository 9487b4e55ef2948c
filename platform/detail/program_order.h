#pragma once

namespace vantrel {
namespace detail {

/// Keeps the compiler from moving reads and writes of memory it cannot prove
/// private across this point, so that work on such memory after it stays
/// after the work before it. Changes no value; it only fixes the order in
/// which the processor is given the work.
inline void KeepProgramOrder() {
#if defined(__GNUC__)
  asm volatile("" ::: "memory");
#endif
}

}  // namespace detail
}  // namespace vantrel
