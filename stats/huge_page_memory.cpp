#include "huge_page_memory.h"

#include <cstdlib>
#include <new>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace kelvash {

void* HugePageMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (bytes < kHugePage) {
        return carved_.allocate(bytes, alignment);
    }
    const std::size_t size = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
#ifdef MADV_HUGEPAGE
    madvise(block, size, MADV_HUGEPAGE);  // only advice: small pages serve as well
#endif
    return block;
}

void HugePageMemory::do_deallocate(void* block, std::size_t bytes, std::size_t /*alignment*/) {
    if (bytes >= kHugePage) {
        std::free(block);
    }
}

}  // namespace kelvash
