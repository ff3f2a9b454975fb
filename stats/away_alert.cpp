/*
 * Measures how long each number, sector and even-money bet has been away against the player's
 * limits, then words those past their limit as one line of text. awayTooLong builds the list in
 * three runs, and awayAlertText depends on that order: it tells numbers by their cover of one
 * pocket and takes them to come first. Both work from their arguments alone and keep nothing
 * between calls.
 */
#include "away_alert.h"

#include <algorithm>

#include "figure_text.h"
#include "wheel.h"

namespace kelvash {

std::vector<AwayTooLong> awayTooLong(const Absences& absences, const AwayLimits& limits) {
    std::vector<AwayTooLong> away;
    const auto check = [&](std::string what, int covers, std::int64_t spins, std::int64_t limit) {
        // The limit itself is still allowed. With a limit of 8, an absence of 8 spins adds
        // nothing, 9 is listed with justNow set, and 10 is listed with it clear.
        if (spins > limit) {
            away.push_back({std::move(what), covers, spins, spins == limit + 1});
        }
    };
    for (int n = kMinNumber; n <= kMaxNumber; ++n) {
        check(std::to_string(n), 1, absences.sinceNumber(n), limits.number);
    }
    // Stable: numbers away as long stay in their order.
    std::stable_sort(away.begin(), away.end(),
                     [](const AwayTooLong& a, const AwayTooLong& b) { return a.spins > b.spins; });
    // Added after the sort, so the sectors and the bets below stay behind the numbers in their own
    // fixed order, however long they have been away.
    for (const Sector sector : kSectors) {
        const NumberSet numbers = sectorNumbers(sector);
        // "the orphans", but "zero's game", as players say them.
        const std::string name(sectorName(sector));
        check(sector == Sector::ZeroGame ? name : "the " + name, static_cast<int>(numbers.count()),
              absences.sinceAnyOf(numbers), limits.sector);
    }
    for (int g = 0; g < kGroupCount; ++g) {
        const auto group = static_cast<Group>(g);
        // AwayLimits has no limit for the other groups, so they are passed over.
        if (isEvenMoney(group)) {
            check(std::string(groupName(group)), groupSize(group), absences.sinceGroup(group),
                  limits.evenMoney);
        }
    }
    return away;
}

std::string awayAlertText(const std::vector<AwayTooLong>& away) {
    if (away.empty()) {
        return {};
    }
    constexpr int kNumbersNamed = 3;
    std::vector<std::string> parts;
    int numbers = 0;
    for (const AwayTooLong& a : away) {
        // The count runs on past the third number, so `numbers` ends as the total. The test of
        // `covers` comes first so that sectors and bets are neither counted nor dropped.
        if (a.covers == 1 && ++numbers > kNumbersNamed) {
            continue;
        }
        parts.push_back(a.what + " for " + spinsText(a.spins) +
                        " (a fair wheel keeps it away that long " +
                        chanceText(absenceChance(a.covers, a.spins)) + ")");
    }
    // With five numbers away this gives 2, and "2 more numbers" goes in at index 3. A positive
    // result means three numbers were named, so that position exists.
    if (const int unnamed = numbers - kNumbersNamed; unnamed > 0) {
        // Named after the numbers it counts, before the parts of the wheel.
        parts.insert(parts.begin() + kNumbersNamed,
                     std::to_string(unnamed) + (unnamed == 1 ? " more number" : " more numbers"));
    }
    std::string text = "Away longer than you set: ";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? "" : "; ") + parts[i];
    }
    return text + ". " + std::string(noMemorySentence());
}

}  // namespace kelvash
