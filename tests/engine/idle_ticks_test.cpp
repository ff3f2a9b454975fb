// The ticks a run says change nothing or only move its gauge on: random sessions played twice,
// once on a scheduler that passes over them and once on one that delivers every tick by itself,
// must stay the same in every value, every window call and every instant.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "recording_window.h"
#include "spin_engine.h"
#include "virtual_scheduler.h"

namespace kelvash::test {
namespace {

// The engine's timers on a scheduler, with the news of idle and repeating ticks kept from it:
// every tick comes.
class EveryTick : public TimerService {
  public:
    explicit EveryTick(VirtualScheduler& scheduler) : scheduler_(scheduler) {}
    void enable(TimerId id) override { scheduler_.enable(id); }
    void disable(TimerId id) override { scheduler_.disable(id); }
    bool isEnabled(TimerId id) const override { return scheduler_.isEnabled(id); }
    void idleUntilNextSecond(TimerId /*id*/) override { ++idleTold; }
    std::int32_t passOverRepeats(TimerId /*id*/, std::int32_t /*ticks*/) override {
        ++repeatsTold;
        return 0;
    }
    int idleTold = 0;
    int repeatsTold = 0;

  private:
    VirtualScheduler& scheduler_;
};

// Counts the ticks that reach the engine.
class CountingSink : public TickSink {
  public:
    explicit CountingSink(SpinEngine& engine) : engine_(engine) {}
    void onTimer(TimerId id) override {
        ++ticks;
        engine_.onTimer(id);
    }
    long ticks = 0;

  private:
    SpinEngine& engine_;
};

// A window that shows each step of a gauge, or one that shows nothing.
RecordingWindow windowThatShows(bool shows) {
    RecordingWindow window;
    window.shows = shows;
    return window;
}

struct Session {
    Session(bool passesOver, const StartState& start, bool showData, bool windowShows)
        : scheduler(kStart),
          everyTick(scheduler),
          window(windowThatShows(windowShows)),
          engine(window, passesOver ? static_cast<TimerService&>(scheduler) : everyTick, scheduler,
                 start),
          sink(engine) {
        scheduler.setSink(&sink);
        if (!showData) {
            scheduler.mute(TimerId::Show_Data);
        }
    }
    static constexpr std::uint32_t kStart = 1'704'067'200u;
    VirtualScheduler scheduler;
    EveryTick everyTick;
    RecordingWindow window;
    SpinEngine engine;
    CountingSink sink;
};

// The first difference between the two sessions, or empty.
std::string difference(const Session& a, const Session& b) {
    if (!(a.engine.state() == b.engine.state())) {
        return "the session's values";
    }
    if (a.engine.randomSource().state() != b.engine.randomSource().state()) {
        return "the random source";
    }
    if (a.scheduler.nowMs() != b.scheduler.nowMs()) {
        return "the time: " + std::to_string(a.scheduler.nowMs()) + " against " +
               std::to_string(b.scheduler.nowMs());
    }
    if (a.scheduler.enabledTimers() != b.scheduler.enabledTimers()) {
        return "the timers";
    }
    if (a.window.calls != b.window.calls) {
        return "the window's calls";
    }
    return {};
}

// One random event on a session; both sessions take the same.
void play(Session& s, int pick, int number, int amount) {
    SpinEngine& engine = s.engine;
    if (pick < 40) {
        // Mostly the lit tile, if only one is: the board is locked.
        const auto& lit = engine.state().litTiles;
        engine.clickTile(lit.count() == 1 ? engine.state().Current_Num : number);
    } else if (pick < 55) {
        for (TimerId run : kAllTimers) {
            if (run != TimerId::Show_Data && run != TimerId::Timer8) {
                s.scheduler.stepWhileEnabled(run);
            }
        }
    } else if (pick < 80) {
        s.scheduler.advance(amount);
    } else if (pick < 85) {
        engine.clickReCalculate();
    } else if (pick < 88) {
        engine.clickMode1();
    } else if (pick < 91) {
        engine.clickMode2();
    } else if (pick < 94) {
        engine.clickCatchingRows();
    } else if (pick < 97) {
        s.window.slider = number % 9;
        engine.sliderMoved();
    } else {
        s.scheduler.step();
    }
}

TEST(IdleTicks, PassingOverThemChangesNothing) {
    long passed = 0;
    int told = 0;
    int repeatsTold = 0;
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        std::mt19937 random(seed);
        const auto uniform = [&random](int low, int high) {
            return std::uniform_int_distribution(low, high)(random);
        };
        StartState start;
        start.mode1Checked = uniform(0, 1) == 1;
        start.catchingRowsChecked = uniform(0, 3) == 0;
        start.undoable = false;
        const bool showData = seed % 4 == 0;
        const bool windowShows = seed % 3 != 0;
        Session passing(true, start, showData, windowShows);
        Session every(false, start, showData, windowShows);
        for (int event = 0; event < 400; ++event) {
            const int pick = uniform(0, 99);
            const int number = uniform(0, 36);
            const int amount = uniform(0, 1) == 0 ? uniform(0, 60) : uniform(0, 4000);
            play(passing, pick, number, amount);
            play(every, pick, number, amount);
            const std::string differs = difference(passing, every);
            ASSERT_TRUE(differs.empty())
                << "seed " << seed << ", event " << event << ": " << differs;
        }
        passed += every.sink.ticks - passing.sink.ticks;
        told += every.everyTick.idleTold;
        repeatsTold += every.everyTick.repeatsTold;
    }
    // The sessions went through idle and repeating ticks, and many were passed over.
    EXPECT_GT(told, 1000);
    EXPECT_GT(repeatsTold, 1000);
    EXPECT_GT(passed, 10'000);
}

}  // namespace
}  // namespace kelvash::test
