#include "platform/session/FreeMemory.h"

// __GLIBC__ is defined by the C library's own headers: one of them must come
// before it is tested.
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace FreeMemory {

void ReturnToSystem() {
#if defined(__GLIBC__)
    // glibc keeps freed pages in its arenas (one per thread that allocated),
    // also those between blocks still in use; this gives them back.
    ::malloc_trim(0);
#endif
}

void ReturnLargeBlocksAtOnce() {
#if defined(__GLIBC__)
    // By default glibc raises both thresholds each time a large block is
    // freed (up to 32 and 64 MB), betting that one of that size is wanted
    // again. Every reading of a large Desktop frees a row table of several
    // megabytes, and the free end of a worker thread's heap is only given
    // back above the trim threshold (malloc_trim leaves it alone): with
    // raised thresholds a reading now and then left ten megabytes or more
    // held. Setting them, to glibc's starting values, stops the rise.
    constexpr int kThreshold = 128 * 1024;
    ::mallopt(M_MMAP_THRESHOLD, kThreshold);
    ::mallopt(M_TRIM_THRESHOLD, kThreshold);
#endif
}

} // namespace FreeMemory
