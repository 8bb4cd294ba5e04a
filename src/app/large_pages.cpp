#include "app/large_pages.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Address room for the heap, reserved but only backed where it is used.
constexpr size_t HeapRoom = size_t(512) << 20;
constexpr size_t LargePage = size_t(2) << 20;
// glibc's starting values, fixed from the start on.
constexpr int DefaultMmapThreshold = 128 * 1024;
constexpr int DefaultTrimThreshold = 128 * 1024;

} // namespace

void growHeapInLargePagesForTheStart()
{
    // Served from the heap rather than from a mapping of its own, the room moves the
    // heap's end out; freed and kept rather than given back, it is the heap's free end,
    // which the main thread's allocations are then cut from.
    mallopt(M_MMAP_THRESHOLD, int(HeapRoom + LargePage));
    mallopt(M_TRIM_THRESHOLD, int(HeapRoom + LargePage));
    void* room = std::malloc(HeapRoom);
    mallopt(M_MMAP_THRESHOLD, DefaultMmapThreshold);
    if (!room)
        return;
    const auto begin = (reinterpret_cast<uintptr_t>(room) + LargePage - 1) & ~(LargePage - 1);
    const auto end = (reinterpret_cast<uintptr_t>(room) + HeapRoom) & ~(LargePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    std::free(room);
}

void endHeapGrowthForTheStart()
{
    mallopt(M_TRIM_THRESHOLD, DefaultTrimThreshold);
}
