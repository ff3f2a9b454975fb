// The virtual scheduler against the plainest scheduler that keeps the same rules: every timer in
// a table, the next tick found by looking at them all, ties to the timer scheduled first, an idle
// timer's ticks skipped one by one. Random sessions of advances, steps, runs followed to their
// end, timers enabled, disabled, muted and made idle from outside and inside ticks, and clocks
// set, must deliver the same ticks at the same times with the same clock.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "virtual_scheduler.h"

namespace kelvash::test {
namespace {

// The rules written out the plain way.
class ModelScheduler final : public TimerService, public Clock {
  public:
    explicit ModelScheduler(std::uint32_t clockSeconds) : clockSeconds_(clockSeconds) {}

    void setSink(TickSink* sink) {
        sink_ = sink;
        idle_.reset();
    }
    void enable(TimerId id) override {
        Timer& timer = timers_[timerIndex(id)];
        if (!timer.enabled) {
            timer.enabled = true;
            timer.dueMs = nowMs_ + timerPeriodMs(id);
            timer.order = nextOrder_++;
            idle_.reset();
        }
    }
    void disable(TimerId id) override {
        timers_[timerIndex(id)].enabled = false;
        idle_.reset();
    }
    bool isEnabled(TimerId id) const override { return timers_[timerIndex(id)].enabled; }
    void mute(TimerId id) {
        timers_[timerIndex(id)].muted = true;
        idle_.reset();
    }
    // Skipped: the ticks of `id` while the clock reads this second and nothing else happens.
    void idleUntilNextSecond(TimerId id) override { idle_ = Idle{id, secondsSince1970()}; }

    std::uint32_t secondsSince1970() const override {
        const std::int64_t elapsed = nowMs_ - clockOriginMs_;
        const std::int64_t seconds = elapsed >= 0 ? elapsed / 1000 : -((999 - elapsed) / 1000);
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(clockSeconds_) + seconds);
    }
    void setClock(std::uint32_t seconds, std::int64_t msIntoSecond) {
        clockSeconds_ = seconds;
        clockOriginMs_ = nowMs_ - msIntoSecond;
        idle_.reset();
    }
    std::int64_t nowMs() const { return nowMs_; }

    void advance(std::int64_t ms) {
        idle_.reset();
        const std::int64_t target = nowMs_ + ms;
        for (int next = nextTimer(); next >= 0 && dueOf(next) <= target; next = nextTimer()) {
            deliver(next);
        }
        nowMs_ = target;
        idle_.reset();
    }
    bool step() {
        idle_.reset();
        const bool stepped = stepOnce();
        idle_.reset();
        return stepped;
    }
    bool stepWhileEnabled(TimerId id) {
        idle_.reset();
        bool ticking = true;
        while (ticking && isEnabled(id)) {
            ticking = stepOnce();
        }
        idle_.reset();
        return ticking;
    }

  private:
    struct Timer {
        bool enabled = false;
        bool muted = false;
        std::int64_t dueMs = 0;
        std::uint64_t order = 0;
    };
    struct Idle {
        TimerId id;
        std::uint32_t second;
    };
    bool stepOnce() {
        const int next = nextTimer();
        if (next < 0) {
            return false;
        }
        deliver(next);
        return true;
    }
    std::int64_t dueOf(int index) const { return timers_[static_cast<std::size_t>(index)].dueMs; }
    int nextTimer() const {
        int next = -1;
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            const Timer& t = timers_[i];
            if (!t.enabled || t.muted) {
                continue;
            }
            const auto index = static_cast<int>(i);
            if (next < 0 || t.dueMs < dueOf(next) ||
                (t.dueMs == dueOf(next) &&
                 t.order < timers_[static_cast<std::size_t>(next)].order)) {
                next = index;
            }
        }
        return next;
    }
    void deliver(int index) {
        Timer& timer = timers_[static_cast<std::size_t>(index)];
        nowMs_ = timer.dueMs;
        timer.dueMs += kTimerPeriodsMs[static_cast<std::size_t>(index)];
        timer.order = nextOrder_++;
        const auto id = static_cast<TimerId>(index);
        if (idle_ && idle_->id == id && idle_->second == secondsSince1970()) {
            return;  // skipped
        }
        idle_.reset();
        sink_->onTimer(id);
    }

    std::array<Timer, kTimerCount> timers_{};
    std::int64_t nowMs_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::uint32_t clockSeconds_;
    std::int64_t clockOriginMs_ = 0;
    std::optional<Idle> idle_;
    TickSink* sink_ = nullptr;
};

// Logs each tick with its time and clock, and now and then enables or disables a timer, makes
// its own idle or advances the time inside it, as a handler might. Its choices come from its own
// generator, so that two schedulers that deliver the same ticks see the same choices.
template <class Scheduler>
class RandomSink : public TickSink {
  public:
    RandomSink(Scheduler& scheduler, std::uint32_t seed) : scheduler_(scheduler), random_(seed) {
        scheduler_.setSink(this);
    }
    void onTimer(TimerId id) override {
        std::ostringstream line;
        line << scheduler_.nowMs() << ' ' << timerName(id) << ' ' << scheduler_.secondsSince1970();
        log.push_back(line.str());
        const int pick = uniform(0, 19);
        const auto other = static_cast<TimerId>(uniform(0, kTimerCount - 1));
        if (pick == 0) {
            scheduler_.disable(id);
        } else if (pick == 1) {
            scheduler_.enable(other);
        } else if (pick == 2) {
            scheduler_.disable(other);
        } else if (pick < 8) {
            scheduler_.idleUntilNextSecond(id);
        } else if (pick == 8 && depth_ < 3) {
            // A tick that moves time on itself, as a handler that waits would.
            ++depth_;
            scheduler_.advance(uniform(0, 60));
            --depth_;
        }
    }
    int uniform(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    std::vector<std::string> log;

  private:
    Scheduler& scheduler_;
    std::mt19937 random_;
    int depth_ = 0;
};

// One random action, the same on both schedulers; a run followed to its end is capped, as a
// timer enabled forever would never stop.
template <class Scheduler>
void act(Scheduler& scheduler, RandomSink<Scheduler>& sink, int pick, TimerId id, int amount) {
    if (pick < 30) {
        scheduler.advance(amount);
    } else if (pick < 40) {
        scheduler.step();
    } else if (pick < 50) {
        if (id != TimerId::Show_Data && id != TimerId::Timer8) {
            const std::size_t before = sink.log.size();
            while (scheduler.isEnabled(id) && sink.log.size() < before + 200) {
                if (!scheduler.step()) {
                    break;
                }
            }
        }
    } else if (pick < 70) {
        scheduler.enable(id);
    } else if (pick < 85) {
        scheduler.disable(id);
    } else if (pick < 90) {
        scheduler.setClock(static_cast<std::uint32_t>(1'000'000 + amount), amount % 1000);
    } else if (pick < 92) {
        scheduler.mute(id);
    } else {
        scheduler.advance(amount % 7);
    }
}

TEST(VirtualScheduler, DeliversWhatThePlainRulesDeliver) {
    for (std::uint32_t session = 0; session < 200; ++session) {
        VirtualScheduler fast(4'294'966'000u);
        ModelScheduler plain(4'294'966'000u);
        RandomSink<VirtualScheduler> fastSink(fast, session);
        RandomSink<ModelScheduler> plainSink(plain, session);
        std::mt19937 actions(session + 1000);
        for (int i = 0; i < 300; ++i) {
            const int pick = std::uniform_int_distribution(0, 99)(actions);
            const auto id = static_cast<TimerId>(std::uniform_int_distribution(0, 7)(actions));
            const int amount = std::uniform_int_distribution(0, 3000)(actions);
            act(fast, fastSink, pick, id, amount);
            act(plain, plainSink, pick, id, amount);
            ASSERT_EQ(fastSink.log, plainSink.log) << "session " << session << ", action " << i;
            ASSERT_EQ(fast.nowMs(), plain.nowMs());
            ASSERT_EQ(fast.secondsSince1970(), plain.secondsSince1970());
            for (TimerId timer : kAllTimers) {
                ASSERT_EQ(fast.isEnabled(timer), plain.isEnabled(timer));
            }
        }
    }
}

// Following a run with stepWhileEnabled delivers what stepping one tick at a time does.
TEST(VirtualScheduler, StepWhileEnabledDeliversWhatSteppingDoes) {
    for (std::uint32_t session = 0; session < 100; ++session) {
        VirtualScheduler fast(1'700'000'000u);
        ModelScheduler plain(1'700'000'000u);
        RandomSink<VirtualScheduler> fastSink(fast, session);
        RandomSink<ModelScheduler> plainSink(plain, session);
        for (TimerId id : kAllTimers) {
            fast.enable(id);
            plain.enable(id);
        }
        for (int i = 0; i < 20; ++i) {
            const auto run = static_cast<TimerId>(i % 6);
            fast.enable(run);
            plain.enable(run);
            EXPECT_EQ(fast.stepWhileEnabled(run), plain.stepWhileEnabled(run));
            ASSERT_EQ(fastSink.log, plainSink.log) << "session " << session << ", run " << i;
        }
    }
}

}  // namespace
}  // namespace kelvash::test
