// The ticks a run's handler does by itself: the span of them the timers give, walked second by
// second; what the virtual scheduler gives and how time moves when they are taken; the ticks of
// a held timer, passed over; and sessions whose runs take spans and hold Timer8, which must stay
// the same as sessions that see every tick.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "recording_window.h"
#include "spin_engine.h"
#include "virtual_scheduler.h"

namespace kelvash::test {
namespace {

// The ticks of each second a span reaches, as (seconds on from the given tick, ticks).
using Seconds = std::vector<std::pair<std::uint32_t, std::int32_t>>;

Seconds walk(TickSpan span) {
    Seconds seconds;
    for (;;) {
        const std::int32_t ticks = span.inSecond();
        seconds.emplace_back(span.secondsOn(), ticks);
        span.moveOn(ticks - 1);
        if (!span.hasLater()) {
            return seconds;
        }
        span.moveToNextSecond();
    }
}

std::int64_t ticksIn(const Seconds& seconds) {
    std::int64_t ticks = 0;
    for (const auto& second : seconds) {
        ticks += second.second;
    }
    return ticks;
}

struct WalkCase {
    std::string name;
    TickSpan span;
    Seconds seconds;
};

class SpanWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(SpanWalk, CountsTheTicksOfEachSecond) {
    const WalkCase& c = GetParam();
    EXPECT_EQ(walk(c.span), c.seconds);
    TickSpan span = c.span;
    const std::int64_t ticks = ticksIn(c.seconds);
    while (span.hasLater()) {
        const std::int32_t inSecond = span.inSecond();
        if (inSecond > 1) {
            span.moveOn(inSecond - 1);
        } else {
            span.moveToNextSecond();
        }
    }
    EXPECT_EQ(span.taken(), ticks - 1) << "every tick but the given one was taken";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpanWalk,
    testing::Values(
        WalkCase{"TheGivenTickAlone", TickSpan{}, {{0, 1}}},
        // 940 and 970 ms into the first second, 1000 to 1990 ms, then 2020 to 2140 ms.
        WalkCase{"ThirtyMsFromLateInASecond", TickSpan{30, 940, 40}, {{0, 2}, {1, 34}, {2, 5}}},
        WalkCase{"FiftyMsFromTheStartOfASecond", TickSpan{50, 0, 45}, {{0, 20}, {1, 20}, {2, 6}}},
        WalkCase{"WithinOneSecond", TickSpan{30, 0, 3}, {{0, 4}}},
        WalkCase{"LastMillisecondOfASecond", TickSpan{40, 999, 25}, {{0, 1}, {1, 25}}},
        // 999, 5999 and 10999 ms.
        WalkCase{"LongerThanASecondApart", TickSpan{5000, 999, 2}, {{0, 1}, {5, 1}, {10, 1}}}),
    CaseName());

// Notes each tick; in the tick of `askOf` at `askAt` it asks for the span and takes `take` ticks
// of it (-1 for all), noting what it was given and where time and the clock went.
class SpanTaker : public TickSink {
  public:
    explicit SpanTaker(VirtualScheduler& scheduler) : scheduler_(scheduler) {
        scheduler_.setSink(this);
    }
    void onTimer(TimerId id) override {
        ticks.emplace_back(scheduler_.nowMs(), id);
        if (id == askOf && scheduler_.nowMs() == askAt) {
            const TickSpan span = scheduler_.ticksAlone(id);
            given = ticksIn(walk(span));
            scheduler_.tookTicks(id, take < 0 ? given - 1 : take);
            tookToMs = scheduler_.nowMs();
            tookToSecond = scheduler_.secondsSince1970();
        }
    }
    TimerId askOf = TimerId::Timer4;
    std::int64_t askAt = -1;
    std::int64_t take = 0;
    std::int64_t given = 0;
    std::int64_t tookToMs = -1;
    std::uint32_t tookToSecond = 0;
    std::vector<std::pair<std::int64_t, TimerId>> ticks;

  private:
    VirtualScheduler& scheduler_;
};

using Ticks = std::vector<std::pair<std::int64_t, TimerId>>;

struct SchedulerSpanCase {
    std::string name;
    std::vector<TimerId> timers;  // enabled at 0 in this order
    TimerId askOf;
    std::int64_t askAt;
    std::int64_t take;
    std::int64_t advanceMs;
    std::int64_t given;  // the span's ticks, the asking one included
    std::int64_t tookToMs;
    std::uint32_t tookToSecond;  // seconds on from the clock at 0
    Ticks ticks;                 // the ticks delivered
};

class SchedulerSpans : public testing::TestWithParam<SchedulerSpanCase> {};

TEST_P(SchedulerSpans, GiveTheTicksThatComeAloneAndMoveTimeThroughThoseTaken) {
    const SchedulerSpanCase& c = GetParam();
    constexpr std::uint32_t kClock = 2'000'000'000u;
    VirtualScheduler scheduler(kClock);
    SpanTaker taker(scheduler);
    taker.askOf = c.askOf;
    taker.askAt = c.askAt;
    taker.take = c.take;
    for (TimerId id : c.timers) {
        scheduler.enable(id);
    }
    scheduler.advance(c.advanceMs);
    EXPECT_EQ(taker.given, c.given);
    EXPECT_EQ(taker.tookToMs, c.tookToMs);
    EXPECT_EQ(taker.tookToSecond, kClock + c.tookToSecond);
    EXPECT_EQ(taker.ticks, c.ticks);
    EXPECT_EQ(scheduler.nowMs(), c.advanceMs);
}

// Timer4 every 30 ms from 0 unless it waits: the ticks at 30, 60 .. `lastMs`.
Ticks timer4Until(std::int64_t lastMs, std::int64_t fromMs = 30) {
    Ticks ticks;
    for (std::int64_t ms = fromMs; ms <= lastMs; ms += 30) {
        ticks.emplace_back(ms, TimerId::Timer4);
    }
    return ticks;
}

Ticks joined(Ticks first, const Ticks& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerSpans,
    testing::Values(
        // Timer8's tick at 5000 ends the span: Timer4's ticks at 60 .. 4980 come alone.
        SchedulerSpanCase{"UpToAnotherTimersTick",
                          {TimerId::Timer4, TimerId::Timer8},
                          TimerId::Timer4,
                          30,
                          -1,
                          5100,
                          166,
                          4980,
                          4,
                          {{30, TimerId::Timer4},
                           {5000, TimerId::Timer8},
                           {5010, TimerId::Timer4},
                           {5040, TimerId::Timer4},
                           {5070, TimerId::Timer4},
                           {5100, TimerId::Timer4}}},
        SchedulerSpanCase{"NotPastTheTimeAdvancedTo",
                          {TimerId::Timer4},
                          TimerId::Timer4,
                          30,
                          -1,
                          100,
                          3,
                          90,
                          0,
                          {{30, TimerId::Timer4}}},
        SchedulerSpanCase{"SomeOfThem",
                          {TimerId::Timer4},
                          TimerId::Timer4,
                          30,
                          5,
                          240,
                          8,
                          180,
                          0,
                          {{30, TimerId::Timer4}, {210, TimerId::Timer4}, {240, TimerId::Timer4}}},
        // Taken through the clock's next second, and the clock moves with them.
        SchedulerSpanCase{
            "IntoTheNextSecond",
            {TimerId::Timer4},
            TimerId::Timer4,
            960,
            3,
            1110,
            6,
            1050,
            1,
            joined(timer4Until(960), {{1080, TimerId::Timer4}, {1110, TimerId::Timer4}})},
        SchedulerSpanCase{"TheTickAloneWhenAnotherTimersTickComesNext",
                          {TimerId::Timer4, TimerId::Timer1},
                          TimerId::Timer4,
                          30,
                          0,
                          100,
                          1,
                          30,
                          0,
                          {{30, TimerId::Timer4},
                           {50, TimerId::Timer1},
                           {60, TimerId::Timer4},
                           {90, TimerId::Timer4},
                           {100, TimerId::Timer1}}},
        // Timer4's tick at 30 comes after Timer2's, enabled first: at Timer2's tick it is due.
        SchedulerSpanCase{"TheTickAloneOnATieWithATimerScheduledFirst",
                          {TimerId::Timer2, TimerId::Timer4},
                          TimerId::Timer2,
                          30,
                          0,
                          60,
                          1,
                          30,
                          0,
                          {{30, TimerId::Timer2},
                           {30, TimerId::Timer4},
                           {60, TimerId::Timer2},
                           {60, TimerId::Timer4}}}),
    CaseName());

// A handler takes only ticks its span holds: more, or any outside a tick of its timer, is an
// error of the handler, and a service that delivers every tick gives the delivered one alone.
TEST(SchedulerSpans, TakingTicksTheSpanDoesNotHoldThrows) {
    VirtualScheduler scheduler;
    SpanTaker taker(scheduler);
    taker.askAt = 30;
    taker.take = 3;  // of 60 and 90: one too many
    scheduler.enable(TimerId::Timer4);
    EXPECT_THROW(scheduler.advance(90), std::logic_error);

    VirtualScheduler outside;
    outside.enable(TimerId::Timer4);
    EXPECT_THROW(outside.tookTicks(TimerId::Timer4, 1), std::logic_error);
    EXPECT_NO_THROW(outside.tookTicks(TimerId::Timer4, 0));
    EXPECT_EQ(walk(outside.ticksAlone(TimerId::Timer4)), (Seconds{{0, 1}}));

    class NoSpans : public TimerService {
      public:
        void enable(TimerId /*id*/) override {}
        void disable(TimerId /*id*/) override {}
        bool isEnabled(TimerId /*id*/) const override { return true; }
    } noSpans;
    EXPECT_EQ(walk(noSpans.ticksAlone(TimerId::Timer4)), (Seconds{{0, 1}}));
    EXPECT_NO_THROW(noSpans.tookTicks(TimerId::Timer4, 0));
    EXPECT_THROW(noSpans.tookTicks(TimerId::Timer4, 1), std::logic_error);
}

// A held timer's ticks are passed over and its schedule kept: released, its next tick comes when
// it would have; disabled, it is released.
TEST(HeldTicks, ArePassedOverAndTheScheduleKept) {
    VirtualScheduler scheduler;
    SpanTaker taker(scheduler);
    scheduler.enable(TimerId::Timer8);
    scheduler.holdTicks(TimerId::Timer8);
    scheduler.advance(5000);  // the tick at 5000 comes while held
    scheduler.releaseTicks(TimerId::Timer8);
    scheduler.advance(9000);
    EXPECT_EQ(taker.ticks, (Ticks{{10'000, TimerId::Timer8}}));

    scheduler.holdTicks(TimerId::Timer8);
    EXPECT_TRUE(scheduler.isEnabled(TimerId::Timer8));
    EXPECT_TRUE(scheduler.step()) << "a held tick is a step";
    EXPECT_EQ(scheduler.nowMs(), 15'000);
    scheduler.disable(TimerId::Timer8);
    scheduler.advance(500);
    scheduler.enable(TimerId::Timer8);  // a new schedule, not held
    scheduler.advance(10'000);
    EXPECT_EQ(
        taker.ticks,
        (Ticks{{10'000, TimerId::Timer8}, {20'500, TimerId::Timer8}, {25'500, TimerId::Timer8}}));
}

// A run goes on past a held timer's ticks when they come further apart than its own, which
// would have come first at every time they share; a held timer whose ticks come closer together
// ends the run's span, as one not held does.
TEST(HeldTicks, ARunGoesOnPastThoseThatComeFurtherApart) {
    VirtualScheduler scheduler;
    SpanTaker taker(scheduler);
    taker.askAt = 30;
    taker.take = -1;
    scheduler.enable(TimerId::Timer8);
    scheduler.enable(TimerId::Timer4);
    scheduler.holdTicks(TimerId::Timer8);
    scheduler.advance(10'020);
    EXPECT_EQ(taker.given, 334) << "30 to 10,020 ms";
    EXPECT_EQ(taker.tookToMs, 10'020);
    EXPECT_EQ(taker.ticks, (Ticks{{30, TimerId::Timer4}}));
    scheduler.releaseTicks(TimerId::Timer8);
    scheduler.advance(5000);  // 15,020
    EXPECT_EQ(taker.ticks.size(), 168u) << "Timer4's ticks and, released, Timer8's at 15,000";
    EXPECT_EQ(taker.ticks[166], (std::pair{std::int64_t{15'000}, TimerId::Timer8}));

    VirtualScheduler closer;
    SpanTaker runTaker(closer);
    runTaker.askAt = 30;
    runTaker.take = -1;
    closer.enable(TimerId::Timer4);
    closer.enable(TimerId::Show_Data);
    closer.holdTicks(TimerId::Show_Data);
    closer.advance(100);
    EXPECT_EQ(runTaker.given, 1);
    EXPECT_EQ(runTaker.ticks,
              (Ticks{{30, TimerId::Timer4}, {60, TimerId::Timer4}, {90, TimerId::Timer4}}));
}

// The engine's timers on a scheduler, every tick delivered: no span, no news of idle or
// repeating ticks reaches it.
class EveryTick : public TimerService {
  public:
    explicit EveryTick(VirtualScheduler& scheduler) : scheduler_(scheduler) {}
    void enable(TimerId id) override { scheduler_.enable(id); }
    void disable(TimerId id) override { scheduler_.disable(id); }
    bool isEnabled(TimerId id) const override { return scheduler_.isEnabled(id); }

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

// A session in virtual time, its engine's timers given straight or through EveryTick, its
// window showing every step or nothing.
struct Session {
    Session(bool spans, bool shows, const StartState& start, bool showData)
        : scheduler(kStart),
          everyTick(scheduler),
          window(made(shows)),
          engine(window, spans ? static_cast<TimerService&>(scheduler) : everyTick, scheduler,
                 start),
          sink(engine) {
        scheduler.setSink(&sink);
        if (!showData) {
            scheduler.mute(TimerId::Show_Data);
        }
        window.keepCalls = false;
    }
    static RecordingWindow made(bool shows) {
        RecordingWindow window;
        window.shows = shows;
        return window;
    }
    static constexpr std::uint32_t kStart = 1'704'067'199u;
    VirtualScheduler scheduler;
    EveryTick everyTick;
    RecordingWindow window;
    SpinEngine engine;
    CountingSink sink;
};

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
    if (a.scheduler.secondsSince1970() != b.scheduler.secondsSince1970()) {
        return "the clock";
    }
    if (a.scheduler.enabledTimers() != b.scheduler.enabledTimers()) {
        return "the timers";
    }
    return {};
}

// One random event, the same on every session: mostly what a replay does (a click on the lit
// tile, its run followed to the end, a pause of any length), now and then what a player does.
void play(Session& s, int pick, int number, int amount) {
    SpinEngine& engine = s.engine;
    if (pick < 35) {
        const auto& lit = engine.state().litTiles;
        engine.clickTile(lit.count() == 1 ? engine.state().Current_Num : number);
    } else if (pick < 60) {
        for (TimerId run : kAllTimers) {
            if (run != TimerId::Show_Data && run != TimerId::Timer8) {
                s.scheduler.stepWhileEnabled(run);
            }
        }
    } else if (pick < 82) {
        s.scheduler.advance(amount);
    } else if (pick < 85) {
        engine.clickReCalculate();
    } else if (pick < 87) {
        engine.clickMode1();
    } else if (pick < 89) {
        engine.clickMode2();
    } else if (pick < 91) {
        engine.clickCatchingRows();
    } else if (pick < 94) {
        s.window.slider = number % 9;
        engine.sliderMoved();
    } else if (pick < 95) {
        // The clock set to another second, some way into it.
        s.scheduler.setClock(Session::kStart + static_cast<std::uint32_t>(amount), amount % 1000);
    } else if (pick < 97) {
        engine.undo();  // refused unless the session is undoable and its board unlocked
    } else if (pick < 98) {
        engine.redo();
    } else {
        s.scheduler.step();
    }
}

TEST(TickSpans, SessionsThatTakeThemStayAsThoseThatSeeEveryTick) {
    long taken = 0;
    for (std::uint32_t seed = 0; seed < 80; ++seed) {
        std::mt19937 random(seed);
        const auto uniform = [&random](int low, int high) {
            return std::uniform_int_distribution(low, high)(random);
        };
        StartState start;
        start.mode1Checked = uniform(0, 2) == 0;
        start.catchingRowsChecked = uniform(0, 3) == 0;
        start.undoable = seed % 3 == 0;
        const bool showData = seed % 4 == 0;
        Session spans(true, false, start, showData);
        Session every(false, false, start, showData);
        Session shown(true, true, start, showData);
        for (int event = 0; event < 500; ++event) {
            const int pick = uniform(0, 99);
            const int number = uniform(0, 36);
            const int scale = uniform(0, 9);
            const int amount =
                scale < 4 ? uniform(0, 60) : (scale < 8 ? uniform(0, 2000) : uniform(0, 12'000));
            for (Session* s : {&spans, &every, &shown}) {
                play(*s, pick, number, amount);
            }
            for (const Session* s : {&every, &shown}) {
                const std::string differs = difference(spans, *s);
                ASSERT_TRUE(differs.empty())
                    << "seed " << seed << ", event " << event << ": " << differs << " against "
                    << (s == &every ? "every tick" : "a window that shows every step");
            }
        }
        taken += every.sink.ticks - spans.sink.ticks;
    }
    // The runs took most of their ticks in spans.
    EXPECT_GT(taken, 200'000);
}

}  // namespace
}  // namespace kelvash::test
