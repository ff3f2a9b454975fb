/*
 * Serves blocks below kHugePage from new and delete, and larger ones in whole huge pages. No
 * record is kept of a block's origin: growing and freeing choose the path again from the byte
 * count, so callers must pass the size the block was last given.
 */
#include "huge_page_memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace kelvash {

namespace {

// Rounds up: 3 MiB becomes 4 MiB, 2 MiB stays. Remapping and unmapping recompute the mapped length
// with it.
std::size_t wholePages(std::size_t bytes) {
    return (bytes + HugePageMemory::kHugePage - 1) / HugePageMemory::kHugePage *
           HugePageMemory::kHugePage;
}

}  // namespace

void* HugePageMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (bytes < kHugePage) {
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    const std::size_t size = wholePages(bytes);
#ifdef MAP_ANONYMOUS
    // A huge page more than the block, so that an aligned block lies within; the rest is unmapped.
    const std::size_t mapped = size + kHugePage;
    void* at = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) {
        throw std::bad_alloc();
    }
    auto* start = static_cast<char*>(at);
    // Bytes up to the next huge page boundary; the outer remainder turns a full page into 0 when
    // start is already aligned.
    const std::size_t before =
        (kHugePage - reinterpret_cast<std::uintptr_t>(start) % kHugePage) % kHugePage;
    char* block = start + before;
    if (before > 0) {
        munmap(start, before);
    }
    // The tail is kHugePage - before bytes, never zero since before is less than a huge page.
    munmap(block + size, mapped - before - size);
#ifdef MADV_HUGEPAGE
    // All of it, so that it stays one mapping that mremap can move. Only advice: small pages
    // serve as well.
    madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
#else
    // aligned_alloc wants a size that is a multiple of the alignment, which the rounding gives.
    void* block = std::aligned_alloc(kHugePage, size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
#endif
}

void* HugePageMemory::grow(void* block, std::size_t bytes, std::size_t larger, std::size_t kept,
                           std::size_t alignment) {
#if defined(MAP_ANONYMOUS) && defined(MREMAP_MAYMOVE)
    if (bytes >= kHugePage) {
        const std::size_t size = wholePages(larger);
        void* moved = mremap(block, wholePages(bytes), size, MREMAP_MAYMOVE);
        // A failed mremap leaves the old block mapped, still the caller's.
        if (moved == MAP_FAILED) {
            throw std::bad_alloc();
        }
        return moved;
    }
#endif
    // Allocated before the old block is given back, so a throw here loses nothing.
    void* moved = allocate(larger, alignment);
    std::memcpy(moved, block, kept);
    deallocate(block, bytes, alignment);
    return moved;
}

void HugePageMemory::do_deallocate(void* block, std::size_t bytes, std::size_t alignment) {
    if (bytes < kHugePage) {
        std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
        return;
    }
#ifdef MAP_ANONYMOUS
    munmap(block, wholePages(bytes));
#else
    std::free(block);
#endif
}

}  // namespace kelvash
