#pragma once
// A staking session in words, the same in every front: the plan as configured, what it does at
// the limit, and how a session ended.

#include <string>
#include <string_view>

#include "stake_session.h"

namespace kelvash {

// "martingale from 1 unit, bankroll 100, table maximum 512, stop at +50"; labouchere's names its
// line: "labouchere (line 1 2 3 4) from 2 units, bankroll 100".
std::string describePlan(const StakeConfig& config);
// What the session does when the limit bites: "the plan starts again at its first stake".
std::string_view limitRuleText(LimitRule rule);
// How and when the session ended: "at the target after 12 bets".
std::string sessionEndText(const StakeResult& result);
// How a session the player staked stood at its last spin: "the bankroll ran out after 12 bets"
// (Ruined) or "still playing at the last spin, after 12 bets".
std::string playedEndText(const StakeResult& result);

}  // namespace kelvash
