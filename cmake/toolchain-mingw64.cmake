# Cross-builds the 64-bit Windows library with the Debian MinGW-w64 compilers.
# As for 32 bits, the posix thread variant provides std::mutex, and the
# compiler runtime is linked statically.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(VANTREL_MINGW_PREFIX x86_64-w64-mingw32)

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

# x86-64 computes doubles in SSE2 registers already; no fused multiply-add.
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off")
set(CMAKE_CXX_FLAGS_INIT "-ffp-contract=off")

# Programs built with this toolchain carry the compiler runtime (libgcc,
# libstdc++, winpthread) inside, as the DLL does (exports/CMakeLists.txt).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
