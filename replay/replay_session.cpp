/*
 * Plays spins through the engine on a virtual clock. The constructor checks the options, connects
 * engine and scheduler and applies the mode and the slider; each spin then moves the clock to its
 * click, clicks the tile, steps the ticks until the run has ended and sets the instant of the next
 * click. Engine state and clock carry over from spin to spin, so the result depends on the order
 * of the calls.
 */
#include "replay_session.h"

#include <stdexcept>
#include <string>

namespace kelvash {

namespace {

// Called while the members are being built, so options out of range throw before the engine exists
// and no session is left half made.
StartState startFor(const ReplayOptions& options) {
    if (options.mode != 1 && options.mode != 2) {
        throw std::invalid_argument("the mode is 1 or 2, not " + std::to_string(options.mode));
    }
    if (options.sliderPosition &&
        (*options.sliderPosition < 1 || *options.sliderPosition > kSafeLevelPositions)) {
        throw std::invalid_argument("the slider moves to a position 1.." +
                                    std::to_string(kSafeLevelPositions) + ", not " +
                                    std::to_string(*options.sliderPosition));
    }
    if (options.delayMs < 0 || options.delayMs > kLongestDelayMs) {
        throw std::invalid_argument("the delay is 0.." + std::to_string(kLongestDelayMs) +
                                    " ms, not " + std::to_string(options.delayMs));
    }
    StartState start;
    start.catchingRowsChecked = options.catchingRows;
    start.undoable = false;
    start.keepsEverySpin = false;
    return start;
}

}  // namespace

std::int64_t spinsBeforeFirstBet(const ReplayOptions& options) {
    return options.mode == 1 ? 1 : static_cast<std::int64_t>(kRecentSpins);
}

// The engine is handed window_ and scheduler_, which must therefore stay declared before it:
// members are built in the order of their declaration.
ReplaySession::ReplaySession(const ReplayOptions& options)
    : options_(options),
      scheduler_(options.startSeconds),
      engine_(window_, scheduler_, scheduler_, startFor(options)) {
    scheduler_.setSink(&engine_);
    // Nothing shows the labels that Show_Data refreshes; its ticks change nothing else.
    scheduler_.mute(TimerId::Show_Data);
    if (options_.mode == 1) {
        engine_.clickMode1();
    }
    if (options_.sliderPosition) {
        // sliderMoved() carries no position, so the window must hold the new one before the
        // handler runs.
        window_.position = *options_.sliderPosition;
        engine_.sliderMoved();
    }
    nextClickMs_ = options_.delayMs;
}

SpinRecord ReplaySession::spin(int number) {
    // Checked before anything changes: a refused number leaves the spin count and the clock as
    // they were.
    if (!isNumber(number)) {
        throw std::invalid_argument("a spin is a number 0..36, not " + std::to_string(number));
    }
    SpinRecord record;
    record.spin = ++spins_;
    record.number = number;
    // advance takes a duration, not an instant. With a delay of 2000 and a run that ended at 5000,
    // the click is due at 7000 and the clock moves on by 2000.
    scheduler_.advance(nextClickMs_ - scheduler_.nowMs());
    record.timeMs = scheduler_.nowMs();

    engine_.clickTile(number);
    const ClickOutcome& click = engine_.lastClick();
    record.recorded = click.recorded;
    record.judgement = click.judgement;
    record.run = click.run;
    // Read before the run is stepped, whereas the bet is read after it, since the run settles the
    // bet for the next spin.
    record.wins = state().Wins;
    record.miss = state().Miss;

    // A click starts at most one run and only a click starts one, so the run it chose is the
    // one to wait for.
    if (record.run) {
        scheduler_.stepWhileEnabled(*record.run);
    }
    record.bet = state().Current_Bet;
    record.shown = state().shownBet();
    // Without a run the clock still stands at the click, so the delay then counts from the click
    // itself.
    nextClickMs_ = scheduler_.nowMs() + options_.delayMs;
    return record;
}

}  // namespace kelvash
