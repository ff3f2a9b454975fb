#include "spin_run.h"

#include "fair_wheel.h"

namespace kelvash {

SpinRun::SpinRun(const ReplayOptions& options, const std::optional<StakeConfig>& stake,
                 SpinBatches* batches)
    : session_(options), batches_(batches) {
    if (stake) {
        stake_.emplace(*stake);
    }
}

void SpinRun::playRandom(std::uint64_t seed, std::int64_t spins) {
    FairWheel wheel(seed);
    for (std::int64_t i = 0; i < spins && !over(); ++i) {
        spin(wheel.next());
    }
    finished();
}

void SpinRun::playLogs(std::span<const std::vector<std::uint8_t>> logs) {
    for (auto log = logs.begin(); log != logs.end() && !over(); ++log) {
        distances_.startAfresh();
        for (auto number = log->begin(); number != log->end() && !over(); ++number) {
            spin(*number);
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
    const SpinRecord record = session_.spin(number);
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

void SpinRun::count(int number, std::optional<bool> settled) {
    pockets_.add(number);
    distances_.add(number);
    if (stake_) {
        cells_.stake = settled ? stake_->bet(*settled) : 0;
        cells_.bankroll = stake_->bankroll();
    }
    if (keepNets_ && settled) {
        nets_.push_back(static_cast<std::int32_t>(bets_.judged().net()));
    }
    if (++spins_ % kProgressBatch == 0 && batches_ != nullptr) {
        batches_->played(kProgressBatch);
    }
}

}  // namespace kelvash
