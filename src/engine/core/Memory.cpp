#include "engine/core/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void handBackFreedMemory() {
#if defined(__GLIBC__)
    // The allocator keeps large freed blocks among the small ones, and what is freed between them stays with the
    // process; how much of it stays hangs on the order in which threads happened to free it.
    malloc_trim(0);
#endif
}
