#pragma once

/// Marks a function the compiler inlines even where its size would keep it
/// out of line: the frame construction and the product of the fast pose
/// product, which run faster as one function with their caller.
#if defined(__GNUC__)
#define VANTREL_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define VANTREL_ALWAYS_INLINE inline
#endif
