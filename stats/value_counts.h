#pragma once
// How often each whole number came among many: the spread of many sessions' figures kept in the
// room their distinct values take, not one entry a session. A session's net, bets or final
// bankroll takes few distinct values however many sessions there are (at most one more than the
// range it can span), so a billion sessions cost no more than a thousand.

#include <cstdint>
#include <map>
#include <span>

namespace kelvash {

class ValueCounts {
  public:
    ValueCounts() = default;
    explicit ValueCounts(std::span<const std::int64_t> values);

    void add(std::int64_t value, std::int64_t times = 1);

    // How many values were added.
    std::int64_t total() const { return total_; }
    bool empty() const { return total_ == 0; }
    // Each distinct value with how often it came, smallest first.
    const std::map<std::int64_t, std::int64_t>& counts() const { return counts_; }
    // Throw std::logic_error when empty.
    std::int64_t lowest() const;
    std::int64_t highest() const;
    // The sum of every value added, exact: the caller keeps it within 64 bits (the values of
    // sessions whose spins in all fit in 64 bits do).
    std::int64_t sum() const { return sum_; }
    // The nearest rank: the ceil(N percent / 100)-th smallest of the N values (the smallest for
    // percent 0). Throws std::logic_error when empty.
    std::int64_t percentile(std::int64_t percent) const;
    // How many values are above `value`.
    std::int64_t countAbove(std::int64_t value) const;

  private:
    std::map<std::int64_t, std::int64_t> counts_;
    std::int64_t total_ = 0;
    std::int64_t sum_ = 0;
};

}  // namespace kelvash
