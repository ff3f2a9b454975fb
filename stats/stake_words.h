#pragma once
// A staking session in words, the same in every front: the plan as configured, what it does at
// the limit, how a session ended, and at the table what the plan asks next and the chances from
// here.

#include <string>
#include <string_view>

#include "stake_exact.h"
#include "stake_session.h"
#include "table_money.h"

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

// What the plan asks on the next bet at the table: "the plan asks 4 chips"; when the limit
// bites, "the plan asks 32 chips, over the table maximum of 25: it starts again at 1 chip" (or
// "over the bankroll of 20", "it stops here"); once it has ended, how.
std::string planAskText(const TableMoney& money);
// The bankroll as it stands: "112 chips, +12 since the start with 100 chips".
std::string bankrollText(const StakeResult& result);
// What was staked, and what a fair wheel keeps of it on average: "46 chips over 12 bets; a fair
// wheel keeps 1/37 of every stake, 1.24 chips of these on average".
std::string stakedText(const StakeResult& result);
// The exact chance from where the session stands of reaching the target first: "from here, a
// session reaches +50 before losing the 100 chips it started with: 61.23% of the time. It lasts
// 87 more bets on average.", and of stopping at the limit when it can. The config is the
// session's, with its target.
std::string fromHereText(const ExactStakeFigures& figures, const StakeConfig& config);

}  // namespace kelvash
