// How the allocator serves this program, set up as it starts.

#if defined(__GLIBC__)
#include <malloc.h>

namespace {

/// Blocks from this size on (pictures, sounds, a table's rows) are mapped on their own and go back to the system when
/// they are freed. Left to itself, the allocator raises this bound to the largest block freed so far, and then keeps
/// such blocks among the small ones, where what is freed between them stays with the process: how much of it stays
/// hangs on the order in which threads happen to free them.
constexpr int kOwnMappingFrom = 128 * 1024;

[[maybe_unused]] const bool allocatorSetUp = mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom) != 0;

}  // namespace
#endif
