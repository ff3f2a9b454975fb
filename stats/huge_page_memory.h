#pragma once
// Where a large solve's memory comes from. A chain of a million states is a few hundred
// megabytes of per-state arrays and millions of small lists, touched at random: from the C
// library's heap, a third of a solve went to its allocator and to page faults, and more to missed
// page translations. Here every block of 2 MiB or more is aligned to a huge page and advised as
// one (where the kernel offers them, pages fault in 512 at a time and need one translation
// each); smaller blocks are carved out of such blocks and go back only when the resource goes.

#include <cstddef>
#include <memory_resource>

namespace kelvash {

class HugePageMemory final : public std::pmr::memory_resource {
  public:
    static constexpr std::size_t kHugePage = std::size_t{1} << 21;

  private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    std::pmr::monotonic_buffer_resource carved_{kHugePage, this};
};

}  // namespace kelvash
