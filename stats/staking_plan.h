#pragma once
// The staking plans a player may follow on the even-money bet, as multiples of the base stake
// U (the session multiplies by U). Each plan is a tiny state machine: the stake it asks now,
// what a win or a loss makes of it, and its start, to which a reset takes it back.
//
//   flat        always 1.
//   martingale  2 after a loss, back to 1 after a win: 1, 2, 4, 8, ...
//   paroli      2 after a win, back to 1 after three wins in a row or after a loss: 1, 2, 4.
//   dalembert   one more after a loss, one less after a win, never below 1.
//   fibonacci   the terms 1, 1, 2, 3, 5, 8, ...: one term on after a loss, two terms back
//               after a win, never before the first.
//   labouchere  a line of positive numbers (1 2 3 4 unless given): the first plus the last, or
//               the one left; a win strikes them out, a loss writes the stake at the end; an
//               emptied line starts again as it was given.
//
// Stakes saturate at kStakeCeiling rather than overflow; a session's limit stops them long
// before.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvash {

enum class PlanKind { Flat, Martingale, Paroli, Dalembert, Fibonacci, Labouchere };

inline constexpr std::int64_t kStakeCeiling = std::int64_t{1} << 60;

namespace plan_steps {
// Doubling from 1 reaches the ceiling at this many losses.
inline constexpr std::int64_t kLongestDoubling = 60;
inline constexpr std::int64_t kParoliWins = 3;
inline constexpr std::size_t kFibonacciTerms = 90;
constexpr std::array<std::int64_t, kFibonacciTerms> fibonacciTerms() {
    std::array<std::int64_t, kFibonacciTerms> terms{};
    terms[0] = 1;
    terms[1] = 1;
    for (std::size_t i = 2; i < kFibonacciTerms; ++i) {
        terms[i] = std::min(kStakeCeiling, terms[i - 1] + terms[i - 2]);
    }
    return terms;
}
inline constexpr std::array<std::int64_t, kFibonacciTerms> kFibonacci = fibonacciTerms();
}  // namespace plan_steps

// "flat", "martingale", "paroli", "dalembert", "fibonacci", "labouchere".
std::string_view planName(PlanKind kind);
std::optional<PlanKind> planFromName(std::string_view name);
// The plan's rule in one line, in units of U, as help text states it.
std::string_view planRule(PlanKind kind);
// Every plan, in the order above.
std::span<const PlanKind> allPlans();

// The line labouchere starts from unless given one.
std::span<const std::int64_t> defaultLine();

// Labouchere's line as a player writes it: whole numbers separated by spaces, tabs or commas,
// "1 2 3 4" or "1,2,3,4". The numbers are taken as written: stakeConfigProblem judges them.
struct WrittenLine {
    std::vector<std::int64_t> line;
    std::optional<std::string> problem;  // "'x' is no whole number", for the first that is not
};
WrittenLine readLine(std::string_view text);
// The line written out, its numbers separated by `separator`: "1 2 3 4".
std::string lineText(std::span<const std::int64_t> line, std::string_view separator = " ");

class StakingPlan {
  public:
    // `line` is labouchere's (ignored by the others); its entries are taken as they are, so
    // check them first (stakeConfigProblem).
    explicit StakingPlan(PlanKind kind, std::span<const std::int64_t> line = defaultLine());

    PlanKind kind() const { return kind_; }
    // The stake asked now, in units of U: at least 1.
    std::int64_t stake() const { return stake_; }
    // Inline, as a simulated bet is little more than this; only labouchere's line is apart.
    void settle(bool won) {
        using namespace plan_steps;
        switch (kind_) {
            case PlanKind::Flat:
                return;
            // Without a branch on the outcome, which a fair wheel makes a coin toss.
            case PlanKind::Martingale:
                level_ = std::min(level_ + 1, kLongestDoubling) * (won ? 0 : 1);
                break;
            case PlanKind::Paroli:
                level_ = (level_ + 1) % kParoliWins * (won ? 1 : 0);
                break;
            case PlanKind::Dalembert:
                level_ = won ? std::max<std::int64_t>(1, level_ - 1)
                             : std::min(level_ + 1, kStakeCeiling);
                break;
            case PlanKind::Fibonacci:
                level_ = won ? std::max<std::int64_t>(0, level_ - 2)
                             : std::min<std::int64_t>(level_ + 1, kFibonacciTerms - 1);
                break;
            case PlanKind::Labouchere:
                settleLine(won);
                break;
        }
        restake();
    }
    // Back to the first stake, as at the start.
    void reset();

    // Appends a code of the plan's state: two plans of the same kind and line ask the same
    // stakes from here on exactly when their codes are equal.
    void appendState(std::string& code) const;
    // The memory a copy of the plan holds beyond the object itself: labouchere's line.
    std::size_t heldBytes() const { return line_.size() * sizeof(std::int64_t); }

  private:
    void settleLine(bool won);
    void strikeLine();
    std::int64_t lineStake() const;
    void restake() {
        using namespace plan_steps;
        switch (kind_) {
            case PlanKind::Flat:
                stake_ = 1;
                break;
            case PlanKind::Martingale:
            case PlanKind::Paroli:
                stake_ = level_ >= kLongestDoubling ? kStakeCeiling : std::int64_t{1} << level_;
                break;
            case PlanKind::Dalembert:
                stake_ = level_;
                break;
            case PlanKind::Fibonacci:
                stake_ = kFibonacci[static_cast<std::size_t>(level_)];
                break;
            case PlanKind::Labouchere:
                stake_ = lineStake();
                break;
        }
    }

    PlanKind kind_;
    std::int64_t stake_ = 1;
    std::int64_t level_ = 0;  // losses in a row, wins in a row, the step or the term
    std::shared_ptr<const std::vector<std::int64_t>> original_;
    std::vector<std::int64_t> line_;  // the live line is line_[head_ ..]
    std::size_t head_ = 0;
};

}  // namespace kelvash
