#include "stake_summary.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace kelvash {

namespace {

// The ceil(N k / 100)-th smallest of `values`, reordering them.
std::int64_t nearestRank(std::vector<std::int64_t>& values, std::int64_t percent) {
    const auto n = static_cast<std::int64_t>(values.size());
    const std::int64_t rank = std::max<std::int64_t>(1, (n * percent + 99) / 100);
    const auto at = values.begin() + (rank - 1);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

StakeShare share(std::int64_t count, std::int64_t sessions) {
    return {count, static_cast<double>(count) / static_cast<double>(sessions),
            *wilsonInterval(count, sessions)};
}

}  // namespace

StakeSummary summarizeStakes(std::span<const StakeResult> results) {
    if (results.empty()) {
        throw std::invalid_argument("no sessions to summarise");
    }
    StakeSummary s;
    s.sessions = static_cast<std::int64_t>(results.size());
    // Whole numbers add up exactly in a long double's 64-bit mantissa, so the sums do not
    // depend on the order of the sessions.
    long double net = 0;
    long double staked = 0;
    long double bets = 0;
    long double drawdown = 0;
    long double limitHits = 0;
    std::int64_t ruined = 0;
    std::int64_t target = 0;
    std::vector<std::int64_t> finals;
    std::vector<std::int64_t> ruinBets;
    finals.reserve(results.size());
    for (const StakeResult& r : results) {
        net += static_cast<long double>(r.net());
        staked += static_cast<long double>(r.staked);
        bets += static_cast<long double>(r.bets);
        drawdown += static_cast<long double>(r.maxDrawdown);
        limitHits += static_cast<long double>(r.limitHits);
        s.sessionsHitByLimit += r.limitHits > 0 ? 1 : 0;
        finals.push_back(r.finalBankroll);
        switch (r.end) {
            case SessionEnd::Ruined:
                ++ruined;
                ruinBets.push_back(r.bets);
                break;
            case SessionEnd::Target:
                ++target;
                break;
            case SessionEnd::StopLoss:
                ++s.stopLoss;
                break;
            case SessionEnd::AtLimit:
                ++s.atLimit;
                break;
            case SessionEnd::Playing:
            case SessionEnd::OutOfBets:
                ++s.outOfBets;
                break;
        }
    }
    const auto n = static_cast<long double>(s.sessions);
    s.ruined = share(ruined, s.sessions);
    s.target = share(target, s.sessions);
    s.finalP5 = nearestRank(finals, 5);
    s.finalP50 = nearestRank(finals, 50);
    s.finalP95 = nearestRank(finals, 95);
    s.meanNet = static_cast<double>(net / n);
    s.meanStaked = static_cast<double>(staked / n);
    s.meanExpectedNet = -s.meanStaked / 37.0;
    s.meanBets = static_cast<double>(bets / n);
    s.meanMaxDrawdown = static_cast<double>(drawdown / n);
    s.meanLimitHits = static_cast<double>(limitHits / n);
    if (!ruinBets.empty()) {
        s.medianBetsToRuin = nearestRank(ruinBets, 50);
    }
    return s;
}

}  // namespace kelvash
