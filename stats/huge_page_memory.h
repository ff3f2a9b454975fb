#pragma once
// Where a large solve's memory comes from. A chain of a million states is tens of megabytes of
// per-state arrays, touched at random, and arenas of lists that grow as states are removed.
// Every block of 2 MiB or more is mapped on its own, aligned to a huge page and advised as one
// (where the kernel offers them, pages fault in 512 at a time and need one translation each),
// and unmapped when it is given back, so that a structure the solve is done with leaves the
// process at once rather than stay in the C library's heap; smaller blocks come from that heap.

#include <cstddef>
#include <memory_resource>

namespace kelvash {

class HugePageMemory final : public std::pmr::memory_resource {
  public:
    static constexpr std::size_t kHugePage = std::size_t{1} << 21;

    // A block of `bytes` from allocate() with `alignment`, made `larger`: its first `kept` bytes
    // are kept, and it may move. A mapped block is remapped where the kernel can (its pages are
    // moved, not copied, and the old and the new block are never resident at once); else a new
    // block is allocated, the kept bytes copied and the old block given back.
    void* grow(void* block, std::size_t bytes, std::size_t larger, std::size_t kept,
               std::size_t alignment);

  private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

}  // namespace kelvash
