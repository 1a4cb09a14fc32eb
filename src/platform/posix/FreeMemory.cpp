#include "platform/FreeMemory.h"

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

} // namespace FreeMemory
