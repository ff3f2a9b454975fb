#pragma once
// What a session does beside what the window shows, told as it happens: each recorded spin, the
// spin as played once its click is done, and each one taken back or put back, for the journal
// that keeps them; each judgement and each run chosen for tools that study the recommendations.
// Every call comes inside the handler that does it, after the change it tells of.

#include "played_spin.h"
#include "roulette.h"
#include "timers.h"

namespace kelvash {

// Current_Bet judged against the number just entered.
struct Judgement {
    int number = 0;
    BetCode bet = kNoBet;
    bool won = false;
};

class SessionObserver {
  public:
    virtual ~SessionObserver() = default;
    // A spin recorded in the lists, before its processor runs.
    virtual void spinRecorded(int /*number*/) {}
    virtual void betJudged(const Judgement& /*judgement*/) {}
    // The calculation run a processor chose; enabling a running one does not restart it.
    virtual void runChosen(TimerId /*run*/) {}
    // A click that recorded a spin is done with it: recorded, judged, its run chosen. Told only
    // by an engine that keeps the spins as played.
    virtual void spinPlayed(const PlayedSpin& /*spin*/) {}
    // The last recorded spin taken back: the session is as it was before its click.
    virtual void spinUndone(const PlayedSpin& /*spin*/) {}
    // A spin taken back put back: the session is as it was when it was taken back.
    virtual void spinRedone(const PlayedSpin& /*spin*/) {}
};

}  // namespace kelvash
