#pragma once
// How a long replay tells how far it has come. The run loop counts its spins in batches, so that
// a spin costs no call; whoever follows the progress turns the batches into what it shows.

#include <cstdint>

namespace kelvash {

// Spins between two reports of a run's progress.
inline constexpr std::int64_t kProgressBatch = 4096;

// Told, on the thread that asked for the replay, how many of its spins are done.
class RunProgress {
  public:
    virtual ~RunProgress() = default;
    // `done` of `total` spins replayed.
    virtual void update(std::int64_t done, std::int64_t total) = 0;
};

// Told of a run's spins, kProgressBatch at a time, on the thread that plays it.
class SpinBatches {
  public:
    virtual ~SpinBatches() = default;
    virtual void played(std::int64_t spins) = 0;
};

// A single run's batches told to its progress as spins done of `total`.
class ProgressCount final : public SpinBatches {
  public:
    ProgressCount(RunProgress& progress, std::int64_t total) : progress_(progress), total_(total) {}
    void played(std::int64_t spins) override {
        done_ += spins;
        progress_.update(done_, total_);
    }

  private:
    RunProgress& progress_;
    std::int64_t total_;
    std::int64_t done_ = 0;
};

}  // namespace kelvash
