#pragma once

/// Marks a function the compiler inlines even where its size would keep it
/// out of line: steps of the pose product, which a shift runs as one
/// function so that no frame passes through a call.
#if defined(__GNUC__)
#define VANTREL_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define VANTREL_ALWAYS_INLINE inline
#endif
