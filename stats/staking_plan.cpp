/*
 * Holds the plans' names and rules, the reading and writing of a line, and the parts of
 * StakingPlan too large to be inline. Five plans live in level_ alone; labouchere lives in line_
 * from head_ on. The stake is cached in stake_, so every change of state has to end in restake():
 * reset() calls it itself, while settleLine() leaves it to settle().
 */
#include "staking_plan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

namespace kelvash {

namespace {

// Both planFromName and allPlans go through this table, so a kind missing here can be neither
// found by name nor listed.
constexpr std::array<PlanKind, 6> kPlans{PlanKind::Flat,      PlanKind::Martingale,
                                         PlanKind::Paroli,    PlanKind::Dalembert,
                                         PlanKind::Fibonacci, PlanKind::Labouchere};
constexpr std::array<std::int64_t, 4> kDefaultLine{1, 2, 3, 4};

// What may stand between the numbers of a written line.
constexpr std::string_view kLineSeparators = " ,\t";

// A line that has drifted this far from the front of its buffer is moved back, so that a long
// session's strikes and additions keep the buffer as short as the line.
constexpr std::size_t kCompactAfter = 64;

// Writes seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes
// 0xAC 0x02. Each number thus marks its own end, and numbers written one after another cannot be
// mistaken for others. The unsigned cast makes the shift bring in zeros, so the loop ends for a
// negative value too.
void appendNumber(std::string& code, std::int64_t value) {
    auto rest = static_cast<std::uint64_t>(value);
    while (rest >= 0x80) {
        code.push_back(static_cast<char>((rest & 0x7f) | 0x80));
        rest >>= 7;
    }
    code.push_back(static_cast<char>(rest));
}

}  // namespace

std::string_view planName(PlanKind kind) {
    switch (kind) {
        case PlanKind::Flat:
            return "flat";
        case PlanKind::Martingale:
            return "martingale";
        case PlanKind::Paroli:
            return "paroli";
        case PlanKind::Dalembert:
            return "dalembert";
        case PlanKind::Fibonacci:
            return "fibonacci";
        case PlanKind::Labouchere:
            return "labouchere";
    }
    return "flat";
}

std::optional<PlanKind> planFromName(std::string_view name) {
    for (const PlanKind kind : kPlans) {
        if (planName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string_view planRule(PlanKind kind) {
    switch (kind) {
        case PlanKind::Flat:
            return "always U";
        case PlanKind::Martingale:
            return "double after a loss, back to U after a win";
        case PlanKind::Paroli:
            return "double after a win, back to U after three wins in a row or a loss";
        case PlanKind::Dalembert:
            return "one U more after a loss, one U less after a win, never below U";
        case PlanKind::Fibonacci:
            return "U times 1, 1, 2, 3, 5, ...: one step on after a loss, two steps back after a "
                   "win, never before the first";
        case PlanKind::Labouchere:
            return "U times the first plus the last number of the line (or the one left); a win "
                   "strikes them, a loss writes the stake at the end; an empty line starts again";
    }
    return "";
}

std::span<const PlanKind> allPlans() {
    return kPlans;
}

std::span<const std::int64_t> defaultLine() {
    return kDefaultLine;
}

WrittenLine readLine(std::string_view text) {
    WrittenLine written;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last entry has no separator after it; the npos found is cut to the text's size, and
        // start then passes the end and stops the loop.
        const std::size_t end = std::min(text.find_first_of(kLineSeparators, start), text.size());
        const std::string_view entry = text.substr(start, end - start);
        start = end + 1;
        // Neighbouring separators, as in "1, 2", leave empty entries between them.
        if (entry.empty()) {
            continue;
        }
        std::int64_t value = 0;
        const auto [stop, error] =
            std::from_chars(entry.data(), entry.data() + entry.size(), value);
        // The error catches text without a leading number and values beyond 64 bits; the stop
        // position catches a tail, as in "12x". Numbers read before the bad entry stay in the
        // line.
        if (error != std::errc{} || stop != entry.data() + entry.size()) {
            written.problem = "'" + std::string(entry) + "' is no whole number";
            return written;
        }
        written.line.push_back(value);
    }
    return written;
}

std::string lineText(std::span<const std::int64_t> line, std::string_view separator) {
    std::string text;
    for (const std::int64_t entry : line) {
        if (!text.empty()) {
            text += separator;
        }
        text += std::to_string(entry);
    }
    return text;
}

StakingPlan::StakingPlan(PlanKind kind, std::span<const std::int64_t> line) : kind_(kind) {
    if (kind_ == PlanKind::Labouchere) {
        // Never changed after this, so copies of the plan share one original and copy only the
        // live line. It must be set before reset(), which reads it.
        original_ = std::make_shared<const std::vector<std::int64_t>>(line.begin(), line.end());
        line_.reserve(std::max<std::size_t>(2 * kCompactAfter, 2 * line.size()));
    }
    reset();
}

void StakingPlan::reset() {
    // Dalembert's level is the stake itself and starts at 1; the others count from 0, which
    // restake() turns into a stake of 1.
    level_ = kind_ == PlanKind::Dalembert ? 1 : 0;
    if (kind_ == PlanKind::Labouchere) {
        line_.assign(original_->begin(), original_->end());
        head_ = 0;
    }
    restake();
}

void StakingPlan::settleLine(bool won) {
    if (won) {
        strikeLine();
    } else {
        // Only a loss lengthens the buffer, so it is compacted here. Waiting until the struck
        // front is at least half of it means that no more entries are moved than were struck.
        if (head_ >= kCompactAfter && 2 * head_ >= line_.size()) {
            line_.erase(line_.begin(), line_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        // stake_ is still the stake just lost, as settle() restakes afterwards: 1 2 3 4 asks 5,
        // and a loss makes it 1 2 3 4 5, which asks 6.
        line_.push_back(stake_);
    }
}

// The front is struck by moving head_ on, the back by shortening the buffer: 1 2 3 4 becomes 2 3.
// A single number is both first and last, so nothing is popped for it. An emptied line is refilled
// at once, because lineStake() needs a number to read.
void StakingPlan::strikeLine() {
    ++head_;
    if (head_ < line_.size()) {
        line_.pop_back();
    }
    if (head_ >= line_.size()) {
        line_.assign(original_->begin(), original_->end());
        head_ = 0;
    }
}

std::int64_t StakingPlan::lineStake() const {
    const std::int64_t first = line_[head_];
    // Two entries at the ceiling add up to 2^61, which still fits in 64 bits before the cap.
    return line_.size() - head_ == 1 ? first : std::min(kStakeCeiling, first + line_.back());
}

void StakingPlan::appendState(std::string& code) const {
    if (kind_ != PlanKind::Labouchere) {
        appendNumber(code, level_);
        return;
    }
    // Starts at head_, so struck numbers still in the buffer do not make equal lines look
    // different.
    for (std::size_t i = head_; i < line_.size(); ++i) {
        appendNumber(code, line_[i]);
    }
}

}  // namespace kelvash
