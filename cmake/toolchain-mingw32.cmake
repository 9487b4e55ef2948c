# Cross-builds the 32-bit Windows library with the Debian MinGW-w64 compilers.
# The posix thread variant is preferred: it provides std::mutex, which the
# platform layer uses; winpthread is then linked statically.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(VANTREL_MINGW_PREFIX i686-w64-mingw32)

find_program(VANTREL_MINGW_GCC NAMES ${VANTREL_MINGW_PREFIX}-gcc-posix ${VANTREL_MINGW_PREFIX}-gcc REQUIRED)
find_program(VANTREL_MINGW_GXX NAMES ${VANTREL_MINGW_PREFIX}-g++-posix ${VANTREL_MINGW_PREFIX}-g++ REQUIRED)
find_program(VANTREL_MINGW_WINDRES NAMES ${VANTREL_MINGW_PREFIX}-windres)

set(CMAKE_C_COMPILER ${VANTREL_MINGW_GCC})
set(CMAKE_CXX_COMPILER ${VANTREL_MINGW_GXX})
if(VANTREL_MINGW_WINDRES)
  set(CMAKE_RC_COMPILER ${VANTREL_MINGW_WINDRES})
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${VANTREL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Doubles in SSE2 registers, as on x86-64, so that every operation rounds to
# double exactly once; no fused multiply-add. 32-bit Windows callers keep the
# stack only 4-byte aligned, so functions that need more realign it.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -ffp-contract=off -mstackrealign")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -ffp-contract=off -mstackrealign")

# Programs built with this toolchain carry the compiler runtime (libgcc,
# libstdc++, winpthread) inside, as the DLL does (exports/CMakeLists.txt).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
