#pragma once
// The small staking sessions the exact solver's tests work on: from 12 to 21 in units of U, the
// table maximum and the stop-loss in units too.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "stake_session.h"
#include "staking_plan.h"

namespace kelvash::test {

inline StakeConfig small(PlanKind plan, LimitRule rule, std::optional<std::int64_t> tableMax,
                         std::optional<std::int64_t> stopLoss = std::nullopt,
                         std::int64_t unit = 1) {
    StakeConfig c;
    c.plan = plan;
    c.unit = unit;
    c.bankroll = 12 * unit;
    c.stopWin = 9 * unit;
    c.tableMax = tableMax ? std::optional(*tableMax * unit) : std::nullopt;
    c.stopLoss = stopLoss ? std::optional(*stopLoss * unit) : std::nullopt;
    c.atLimit = rule;
    return c;
}

inline StakeConfig withLine(StakeConfig c, std::vector<std::int64_t> line) {
    c.line = std::move(line);
    return c;
}

}  // namespace kelvash::test
