/*
 * Reduces many session results to one summary without keeping the results themselves. Each result
 * goes into running sums, counters and two value counts; summary() then derives the means, shares
 * and percentiles, leaving the tally unchanged so that more can be added. Every session lands in
 * exactly one end group.
 */
#include "stake_summary.h"

#include <stdexcept>

namespace kelvash {

namespace {

// Needs sessions above 0, as it divides by it and dereferences the interval; summary() throws
// before calling it otherwise.
StakeShare share(std::int64_t count, std::int64_t sessions) {
    return {count, static_cast<double>(count) / static_cast<double>(sessions),
            *wilsonInterval(count, sessions)};
}

}  // namespace

void StakeTally::add(const StakeResult& r) {
    ++sessions_;
    net_ += static_cast<long double>(r.net());
    staked_ += static_cast<long double>(r.staked);
    bets_ += static_cast<long double>(r.bets);
    drawdown_ += static_cast<long double>(r.maxDrawdown);
    limitHits_ += static_cast<long double>(r.limitHits);
    // Counts sessions, not hits: one with 3 hits adds 3 to limitHits_ but 1 here.
    hitByLimit_ += r.limitHits > 0 ? 1 : 0;
    finals_.add(r.finalBankroll);
    switch (r.end) {
        case SessionEnd::Ruined:
            // Ruin has no counter of its own: the total of ruinBets_ serves as the number of
            // ruined sessions.
            ruinBets_.add(r.bets);
            break;
        case SessionEnd::Target:
            ++target_;
            break;
        case SessionEnd::StopLoss:
            ++stopLoss_;
            break;
        case SessionEnd::AtLimit:
            ++atLimit_;
            break;
        // A result still marked as playing is counted as out of bets.
        case SessionEnd::Playing:
        case SessionEnd::OutOfBets:
            ++outOfBets_;
            break;
    }
}

StakeSummary StakeTally::summary() const {
    if (sessions_ == 0) {
        throw std::invalid_argument("no sessions to summarise");
    }
    StakeSummary s;
    s.sessions = sessions_;
    s.stopLoss = stopLoss_;
    s.atLimit = atLimit_;
    s.outOfBets = outOfBets_;
    s.sessionsHitByLimit = hitByLimit_;
    const auto n = static_cast<long double>(s.sessions);
    s.ruined = share(ruinBets_.total(), s.sessions);
    s.target = share(target_, s.sessions);
    s.finalP5 = finals_.percentile(5);
    s.finalP50 = finals_.percentile(50);
    s.finalP95 = finals_.percentile(95);
    s.meanNet = static_cast<double>(net_ / n);
    s.meanStaked = static_cast<double>(staked_ / n);
    // Dividing the mean by 37 equals averaging each session's expectation: a mean stake of 370
    // chips gives -10.
    s.meanExpectedNet = -s.meanStaked / 37.0;
    s.meanBets = static_cast<double>(bets_ / n);
    s.meanMaxDrawdown = static_cast<double>(drawdown_ / n);
    s.meanLimitHits = static_cast<double>(limitHits_ / n);
    // With no ruined session there is no median to take, and the field stays empty rather than 0.
    if (!ruinBets_.empty()) {
        s.medianBetsToRuin = ruinBets_.percentile(50);
    }
    return s;
}

StakeSummary summarizeStakes(std::span<const StakeResult> results) {
    StakeTally tally;
    for (const StakeResult& result : results) {
        tally.add(result);
    }
    return tally.summary();
}

}  // namespace kelvash
