#pragma once
// The chips a player staked as the session record kept them, beside the one-unit figures of the
// bets as shown: a session's bets staked, chips staked, the bankroll from before its first stake
// to after its last with its peak and largest drawdown, and whether it ran out; and several
// sessions' totals.

#include <cstdint>
#include <optional>
#include <span>

#include "as_played.h"
#include "stake_session.h"

namespace kelvash {

// One session's stakes, fed its rows in order: keeps a few numbers, not the rows.
class PlayedStakeTally {
  public:
    void add(const AsPlayedSpin& row);

    // Nothing until a row carries a stake. Else the bets staked (chips on a lit bet), the chips
    // staked, and the bankroll's path as the rows give it, before and after each spin with a
    // stake: its start, end, peak and deepest fall from a peak, so that net() is its change.
    // The session ended Ruined when its bankroll ran out (0 chips at its last stake), else it
    // was still Playing at its last spin.
    std::optional<StakeResult> result() const;

  private:
    void pass(std::int64_t bankroll);

    bool staked_ = false;
    StakeResult result_;
};

// The stakes of `rows`, as PlayedStakeTally gives them.
std::optional<StakeResult> playedStakes(std::span<const AsPlayedSpin> rows);

// Sessions' stakes together.
struct PlayedStakeTotals {
    std::int64_t sessions = 0;  // sessions with stakes
    std::int64_t ranOut = 0;    // of them, those whose bankroll ran out
    std::int64_t bets = 0;
    std::int64_t staked = 0;
    std::int64_t net = 0;
    std::int64_t maxDrawdown = 0;  // the largest of any one session

    void add(const StakeResult& session);
    friend bool operator==(const PlayedStakeTotals&, const PlayedStakeTotals&) = default;
};

}  // namespace kelvash
