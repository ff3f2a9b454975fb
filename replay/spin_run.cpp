/*
 * Plays spins one at a time by one of three paths: clicked at a replayed window, read from
 * recorded rows, or placed on a fixed bet. Each path first enters the spin in the bet tally, then
 * hands the settled outcome to the shared counting step, which feeds the wheel tallies, the
 * staking plan, the nets and the progress, and only then tells the watcher. The loops test for the
 * end of the staking session before each spin, so none is played after it.
 */
#include "spin_run.h"

#include "fair_wheel.h"

namespace kelvash {

SpinRun::SpinRun(const ReplayOptions& options, const std::optional<StakeConfig>& stake,
                 RunKeeps keeps, SpinBatches* batches, std::optional<BetCode> fixedBet)
    : batches_(batches), keeps_(keeps) {
    // With a fixed bet session_ stays empty, and that is what sends playRandom and playLogs to
    // placed() instead of spin(). Wins are worked out once: a bet that wins on 5 sets bit 5, so
    // numbers must stay below 64.
    if (fixedBet) {
        fixedBet_ = *fixedBet;
        for (int n = kMinNumber; n <= kMaxNumber; ++n) {
            fixedWins_ |= static_cast<std::uint64_t>(BetWins(fixedBet_, n)) << n;
        }
    } else {
        session_.emplace(options);
    }
    if (stake) {
        stake_.emplace(*stake, keeps.bankrollPath);
    }
}

void SpinRun::playRandom(std::uint64_t seed, std::int64_t spins) {
    FairWheel wheel(seed);
    if (session_) {
        for (std::int64_t i = 0; i < spins && !over(); ++i) {
            spin(wheel.next());
        }
    } else {
        for (std::int64_t i = 0; i < spins && !over(); ++i) {
            placed(wheel.next());
        }
    }
    finished();
}

void SpinRun::playLogs(std::span<const std::vector<std::uint8_t>> logs) {
    for (auto log = logs.begin(); log != logs.end() && !over(); ++log) {
        distances_.startAfresh();
        for (auto number = log->begin(); number != log->end() && !over(); ++number) {
            if (session_) {
                spin(*number);
            } else {
                placed(*number);
            }
        }
    }
    finished();
}

void SpinRun::playRecords(std::span<const AsPlayedRecord> records) {
    for (auto record = records.begin(); record != records.end() && !over(); ++record) {
        distances_.startAfresh();
        const std::vector<AsPlayedSpin>& rows = record->rows;
        for (auto row = rows.begin(); row != rows.end() && !over(); ++row) {
            played(*row);
        }
    }
    finished();
}

void SpinRun::finished() {
    if (watcher_ != nullptr) {
        watcher_->finished();
    }
}

void SpinRun::spin(int number) {
    const SpinRecord record = session_->spin(number);
    count(number, bets_.add(record));
    if (watcher_ != nullptr) {
        watcher_->replayed(record, stake_ ? &cells_ : nullptr);
    }
}

void SpinRun::played(const AsPlayedSpin& row) {
    count(row.number, bets_.addAsPlayed(row.bet, row.won));
    if (watcher_ != nullptr) {
        watcher_->played(row, stake_ ? &cells_ : nullptr);
    }
}

void SpinRun::placed(int number) {
    const bool won = ((fixedWins_ >> number) & 1U) != 0;
    count(number, bets_.addAsPlayed(fixedBet_, won));
    if (watcher_ != nullptr) {
        watcher_->placed(number, won, stake_ ? &cells_ : nullptr);
    }
}

void SpinRun::count(int number, std::optional<bool> settled) {
    if (keeps_.wheel) {
        pockets_.add(number);
        distances_.add(number);
    }
    if (stake_) {
        // bet() must run before bankroll() is read, so that the cells the watcher gets show the
        // bankroll after this spin.
        cells_.stake = settled ? stake_->bet(*settled) : 0;
        cells_.bankroll = stake_->bankroll();
    }
    if (keeps_.nets && settled) {
        // The callers have already added this spin's bet to bets_, so the net includes it: a win
        // and two misses leave 1, 0, -1.
        nets_.push_back(static_cast<std::int32_t>(bets_.judged().net()));
    }
    // Spins short of a full batch are not told here; replayOne adds them to its own rest.
    if (++spins_ % kProgressBatch == 0 && batches_ != nullptr) {
        batches_->played(kProgressBatch);
    }
}

}  // namespace kelvash
