#pragma once
// The spins as the player saw them at the window: each number, the bet picture lit when it was
// clicked, how that bet fared, and when. A bet counts as the replay counts it: lit when the spin
// came and judged by that spin. Follows undo and redo, and keeps a few bytes a spin.

#include <cstdint>
#include <optional>
#include <vector>

#include "roulette.h"
#include "session_observer.h"
#include "session_state.h"
#include "timers.h"

namespace kelvash {

struct PlayedSpin {
    std::uint32_t clickedAt = 0;  // the calendar clock at the click, seconds since 1970
    // Local time's offset from UTC at the click, in seconds: the click's local time stays what
    // it was when the zone changes later (travel, daylight saving).
    std::int32_t utcOffset = 0;
    std::uint8_t number = 0;
    BetCode litBet = kNoBet;  // the bet picture lit when the spin was clicked
    // Whether the lit bet won, when the spin judged it; none without a lit bet or a judgement.
    std::optional<bool> won;
};

class PlayedSpins : public SessionObserver {
  public:
    // Reads the lit bet picture from `state` and the time from `clock` at each recorded spin.
    PlayedSpins(const SessionState& state, const Clock& clock) : state_(state), clock_(clock) {}

    const std::vector<PlayedSpin>& spins() const { return spins_; }

    void spinRecorded(int number) override;
    void betJudged(const Judgement& judgement) override;
    void spinUndone(int number) override;
    void spinRedone(int number) override;

  private:
    const SessionState& state_;
    const Clock& clock_;
    std::vector<PlayedSpin> spins_;
    std::vector<PlayedSpin> undone_;  // newest last, as redo puts them back
    // The last spin was just recorded: the judgement of the same click is its own. A later click
    // on the lit tile during the run is judged again but records no spin.
    bool awaitingJudgement_ = false;
};

}  // namespace kelvash
