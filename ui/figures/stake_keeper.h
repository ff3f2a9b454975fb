#pragma once
// The player's money at the table, off until the player turns it on: the plan and amounts they
// chose, kept between sessions; the stake they typed for the next bet; and the money as it
// stands, worked out from the stakes the engine keeps with the spins as played, so that undo and
// redo take it back and put it back with them. It gives the engine each played spin's stake.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "played_spin.h"
#include "stake_session.h"
#include "table_money.h"

namespace kelvash {

class StakeKeeper {
  public:
    // Reads the kept choices. `played` is the engine's and outlives the keeper.
    explicit StakeKeeper(const std::vector<PlayedSpin>& played);

    bool on() const { return on_; }
    // The choices as the player made them; the bankroll is the start's for a session with no
    // stake yet, and the session's own start once it has one.
    const StakeConfig& chosen() const { return chosen_; }
    // Both kept at once.
    void setOn(bool on);
    void choose(const StakeConfig& config);
    // Why the choices cannot be played, in a sentence; none when they can.
    std::optional<std::string> problem() const { return stakeConfigProblem(chosen_); }

    // Whether this session has staked: its start bankroll is then fixed.
    bool started() const;
    // The money as it stands before the next bet; null while off or when the choices cannot be
    // played.
    const TableMoney* money();

    // The stake the player typed for the next bet, which overrides the plan's on that bet only.
    void type(std::int64_t amount);
    std::optional<std::int64_t> typed() const;

    // The engine's stake source: what the player put down on `spin`, the last played, and the
    // bankroll that left; none while off.
    std::optional<Stake> stakeFor(const PlayedSpin& spin);

  private:
    // Brings the money up to the first `count` played spins, from the start when they are no
    // longer the ones it was worked out from.
    void catchUp(std::size_t count);
    void keep() const;

    const std::vector<PlayedSpin>& played_;
    bool on_ = false;
    StakeConfig chosen_;
    std::optional<TableMoney> money_;
    // The played spins the money is worked out from, and the last of them as it was then.
    std::size_t fed_ = 0;
    std::optional<PlayedSpin> lastFed_;
    std::optional<std::int64_t> typed_;
    std::size_t typedAt_ = 0;  // the played spins when it was typed
};

}  // namespace kelvash
