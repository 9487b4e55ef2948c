/* What every C host test shares: loading the shared library named on the
 * command line (dlopen, or LoadLibrary on Windows), finding its functions by
 * name, and counting failed checks. ISO C90, like the hosts. */
#ifndef VANTREL_TESTS_EXPORTS_HOST_SUPPORT_H
#define VANTREL_TESTS_EXPORTS_HOST_SUPPORT_H

#include <stdio.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

/* Not every host fills and compares output arrays. */
#if defined(__GNUC__)
#define HOST_HELPER static __attribute__((unused))
#else
#define HOST_HELPER static
#endif

static int failures = 0;
static void* library;

#define CHECK(condition, what)                          \
  do {                                                  \
    if (!(condition)) {                                 \
      fprintf(stderr, "line %d: %s\n", __LINE__, what); \
      ++failures;                                       \
    }                                                   \
  } while (0)

/* Loads the library the one argument names: 0 once it is loaded, otherwise
 * the exit status, 2 for a wrong call and 1 for a library that does not load. */
static int OpenLibrary(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s <library>\n", argv[0]);
    return 2;
  }
#ifdef _WIN32
  library = (void*)LoadLibraryA(argv[1]);
#else
  library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
#endif
  if (library == NULL) {
    fprintf(stderr, "cannot load %s\n", argv[1]);
    return 1;
  }
  return 0;
}

/* The address of a function of the library; a missing one is a failure. */
static void* Find(const char* name) {
  void* address;
#ifdef _WIN32
  FARPROC found = GetProcAddress((HMODULE)library, name);
  memcpy(&address, &found, sizeof address);
#else
  address = dlsym(library, name);
#endif
  if (address == NULL) {
    fprintf(stderr, "missing function %s\n", name);
    ++failures;
  }
  return address;
}

/* Copies the bytes of an object pointer into a function pointer, a
 * conversion ISO C leaves undefined when written as a cast. */
#define LOAD(variable, name)                     \
  do {                                           \
    void* found_ = Find(name);                   \
    memcpy(&variable, &found_, sizeof variable); \
  } while (0)

HOST_HELPER void Fill(double* values, int count, double value) {
  int i;
  for (i = 0; i < count; ++i) values[i] = value;
}

/* Whether every value still holds the bits of value. */
HOST_HELPER int Untouched(const double* values, int count, double value) {
  int i;
  for (i = 0; i < count; ++i)
    if (memcmp(&values[i], &value, sizeof value) != 0) return 0;
  return 1;
}

#endif
