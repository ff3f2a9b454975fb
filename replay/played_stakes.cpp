/*
 * Folds the rows of a session into one StakeResult, in the order they are added. Rows without a
 * stake change nothing, and the first row with one sets the starting bankroll. PlayedStakeTotals
 * then sums finished results over sessions, except for the drawdown, where the worst single
 * session counts.
 */
#include "played_stakes.h"

#include <algorithm>

#include "session_record_line.h"

namespace kelvash {

void PlayedStakeTally::add(const AsPlayedSpin& row) {
    if (!row.stake) {
        return;
    }
    const Stake& stake = *row.stake;
    const std::int64_t before = bankrollBefore(stake, row.bet, row.number);
    if (!staked_) {
        staked_ = true;
        result_.startBankroll = before;
        result_.peakBankroll = before;
    }
    // Chips added or taken between spins show as a step from the last bankroll to this one's.
    pass(before);
    // After 100 falls to 90, a row going from 140 to 120 lifts the peak to 140 first, so its
    // drawdown is 20.
    pass(stake.bankroll);
    if (stake.amount > 0) {
        ++result_.bets;
        result_.staked += stake.amount;
    }
    result_.finalBankroll = stake.bankroll;
}

void PlayedStakeTally::pass(std::int64_t bankroll) {
    result_.peakBankroll = std::max(result_.peakBankroll, bankroll);
    result_.maxDrawdown = std::max(result_.maxDrawdown, result_.peakBankroll - bankroll);
}

std::optional<StakeResult> PlayedStakeTally::result() const {
    if (!staked_) {
        return std::nullopt;
    }
    StakeResult result = result_;
    // Only the last bankroll decides: a session that touched 0 and went on with new chips counts
    // as Playing.
    result.end = result.finalBankroll == 0 ? SessionEnd::Ruined : SessionEnd::Playing;
    return result;
}

std::optional<StakeResult> playedStakes(std::span<const AsPlayedSpin> rows) {
    PlayedStakeTally tally;
    for (const AsPlayedSpin& row : rows) {
        tally.add(row);
    }
    return tally.result();
}

void PlayedStakeTotals::add(const StakeResult& session) {
    ++sessions;
    ranOut += session.end == SessionEnd::Ruined ? 1 : 0;
    bets += session.bets;
    staked += session.staked;
    net += session.net();
    maxDrawdown = std::max(maxDrawdown, session.maxDrawdown);
}

}  // namespace kelvash
