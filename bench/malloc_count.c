/* Counts the calls of malloc, calloc and realloc in the process it is
 * preloaded into (LD_PRELOAD), for the Python benchmarks' allocation counts:
 * vantrel_bench_allocations() returns the count so far. */
#include <stddef.h>

void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);

static long allocations;

void* malloc(size_t size) {
  ++allocations;
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  ++allocations;
  return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) {
  ++allocations;
  return __libc_realloc(block, size);
}

long vantrel_bench_allocations(void) { return allocations; }
