/*
 * Works out how likely a fair wheel is to keep something away for a run of spins, maps groups to
 * their names and winning numbers, and keeps the running record of what came when. The record
 * stores the spin index of each number's last hit and each group's last win, not the gaps, so a
 * query subtracts a stored index from the spin count. Spins count from 1, which leaves 0 to mean
 * "has not come". The chance functions are independent of the record.
 */
#include "absences.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kelvash {

double absenceChance(int covers, std::int64_t spins) {
    if (covers < 0 || covers > kNumberCount || spins < 0) {
        throw std::invalid_argument("a group covers 0..37 pockets over a count of spins");
    }
    return std::pow(1.0 - static_cast<double>(covers) / kNumberCount, static_cast<double>(spins));
}

namespace {

// Inclusion and exclusion over the numbers left out. Exact in sum, but its terms alternate in
// sign, so it keeps its digits only while the first term dominates: for small chances.
double absentByInclusionExclusion(std::int64_t spins) {
    double sum = 0.0;
    double ways = 1.0;  // C(37, k)
    for (int k = 1; k <= kNumberCount; ++k) {
        // Builds each binomial from the one before: 37, then 37 * 36 / 2 = 666.
        ways = ways * (kNumberCount - k + 1) / k;
        const double term = ways * std::pow(1.0 - static_cast<double>(k) / kNumberCount,
                                            static_cast<double>(spins));
        sum += k % 2 == 1 ? term : -term;
    }
    return sum;
}

// One less the chance that `spins` spins show every number, walked spin by spin over how many
// distinct numbers have come: all positive terms, for chances near 1.
double absentByCoverage(std::int64_t spins) {
    std::array<double, kNumberCount + 1> seen{};  // seen[k]: exactly k distinct numbers so far
    seen[0] = 1.0;
    for (std::int64_t s = 0; s < spins; ++s) {
        // Downwards, because seen[k] needs seen[k - 1] as it stood before this spin. After two
        // spins seen[2] is 36/37 and seen[1] is 1/37.
        for (int k = kNumberCount; k > 0; --k) {
            seen[static_cast<std::size_t>(k)] =
                seen[static_cast<std::size_t>(k)] * k / kNumberCount +
                seen[static_cast<std::size_t>(k - 1)] * (kNumberCount - k + 1) / kNumberCount;
        }
        seen[0] = 0.0;
    }
    return 1.0 - seen[kNumberCount];
}

}  // namespace

double anyNumberAbsentChance(std::int64_t spins) {
    if (spins < 0) {
        throw std::invalid_argument("a count of spins is not negative");
    }
    const double tail = absentByInclusionExclusion(spins);
    // The walk costs a pass over the counts for each spin, but a tail of 0.5 or more occurs only
    // in short runs; long ones need just the 37 terms. The max stops rounding from giving a
    // negative chance.
    return tail < 0.5 ? std::max(tail, 0.0) : absentByCoverage(spins);
}

int groupSize(Group group) {
    // Relies on the six even-money bets standing first in the enum.
    return group <= Group::Black ? 18 : 12;
}

std::string_view groupName(Group group) {
    switch (group) {
        case Group::Low:
            return betCaption(kBet_1_18);
        case Group::High:
            return betCaption(kBet_19_36);
        case Group::Even:
            return betCaption(kBetEven);
        case Group::Odd:
            return betCaption(kBetOdd);
        case Group::Red:
            return betCaption(kBetRed);
        case Group::Black:
            return betCaption(kBetBlack);
        case Group::Dozen1:
            return "1st dozen";
        case Group::Dozen2:
            return "2nd dozen";
        case Group::Dozen3:
            return "3rd dozen";
        case Group::Column1:
            return "1st column";
        case Group::Column2:
            return "2nd column";
        case Group::Column3:
            return "3rd column";
    }
    return {};
}

bool groupWins(Group group, int number) {
    // Zero must be turned away here: (0 - 1) / 12 truncates to 0, which would make it win the
    // first dozen.
    if (!isNumber(number) || number == 0) {
        return false;
    }
    switch (group) {
        case Group::Low:
            return BetWins(kBet_1_18, number);
        case Group::High:
            return BetWins(kBet_19_36, number);
        case Group::Even:
            return BetWins(kBetEven, number);
        case Group::Odd:
            return BetWins(kBetOdd, number);
        case Group::Red:
            return BetWins(kBetRed, number);
        case Group::Black:
            return BetWins(kBetBlack, number);
        case Group::Dozen1:
        case Group::Dozen2:
        case Group::Dozen3:
            // Needs the dozens consecutive in the enum: 25 gives 24 / 12 = 2, the third. The
            // columns below need the same: 35 gives 34 % 3 = 1, the second.
            return (number - 1) / 12 == static_cast<int>(group) - static_cast<int>(Group::Dozen1);
        case Group::Column1:
        case Group::Column2:
        case Group::Column3:
            return (number - 1) % 3 == static_cast<int>(group) - static_cast<int>(Group::Column1);
    }
    return false;
}

// Throws before anything changes, so a rejected number leaves the record as it was.
void Absences::add(int number) {
    if (!isNumber(number)) {
        throw std::invalid_argument("a spin is a number 0..36");
    }
    ++spins_;
    lastNumber_ = number;
    // Read before the next line overwrites it; awayUntilLast() needs the earlier hit.
    seenBeforeLast_ = lastSeen_[static_cast<std::size_t>(number)];
    lastSeen_[static_cast<std::size_t>(number)] = spins_;
    for (int g = 0; g < kGroupCount; ++g) {
        if (groupWins(static_cast<Group>(g), number)) {
            lastWon_[static_cast<std::size_t>(g)] = spins_;
        }
    }
}

std::int64_t Absences::sinceNumber(int number) const {
    if (!isNumber(number)) {
        throw std::invalid_argument("a number is 0..36");
    }
    return spins_ - lastSeen_[static_cast<std::size_t>(number)];
}

std::int64_t Absences::sinceGroup(Group group) const {
    return spins_ - lastWon_[static_cast<std::size_t>(group)];
}

std::int64_t Absences::sinceAnyOf(const std::bitset<kNumberCount>& numbers) const {
    // Stays 0 for an empty set or one with no hit yet, so the answer is then every spin.
    std::int64_t latest = 0;
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        if (numbers.test(n)) {
            latest = std::max(latest, lastSeen_[n]);
        }
    }
    return spins_ - latest;
}

std::optional<int> Absences::lastNumber() const {
    return spins_ == 0 ? std::nullopt : std::optional<int>(lastNumber_);
}

std::int64_t Absences::awayUntilLast(const std::bitset<kNumberCount>& numbers) const {
    // The spin count is tested too, since lastNumber_ starts at 0, itself a pocket.
    if (spins_ == 0 || !numbers.test(static_cast<std::size_t>(lastNumber_))) {
        throw std::invalid_argument("the last spin is not among these numbers");
    }
    std::int64_t before = seenBeforeLast_;
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        // The last number's own entry is already the current spin, so seenBeforeLast_ stands in
        // for it.
        if (numbers.test(n) && n != static_cast<std::size_t>(lastNumber_)) {
            before = std::max(before, lastSeen_[n]);
        }
    }
    // With 5 at spin 3, 8 at spin 7 and 5 again at spin 10, the set {5, 8} gives 10 - 1 - 7 = 2:
    // spins 8 and 9.
    return spins_ - 1 - before;
}

std::optional<int> Absences::longestAbsent() const {
    if (spins_ == 0) {
        return std::nullopt;
    }
    int longest = 0;
    for (int n = 1; n < kNumberCount; ++n) {
        // Numbers yet to come hold 0 and so beat those seen; the strict comparison keeps the
        // smallest on a tie.
        if (lastSeen_[static_cast<std::size_t>(n)] < lastSeen_[static_cast<std::size_t>(longest)]) {
            longest = n;
        }
    }
    return longest;
}

}  // namespace kelvash
