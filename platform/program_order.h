#pragma once

namespace vantrel {

/// Keeps the compiler from moving memory reads and writes across this point,
/// so that the code after it stays after the code before it. Changes no
/// value; it only fixes the order in which the processor is given the work.
inline void KeepProgramOrder() {
#if defined(__GNUC__)
  asm volatile("" ::: "memory");
#endif
}

}  // namespace vantrel
