#pragma once
// The bankroll over the bets of many sessions, as percentile bands for a chart, in bounded
// memory whatever the number or length of the sessions.
//
// A session keeps its bankroll after bet 0, s, 2s, ... (at most kBandPoints samples): s starts
// at 1 and doubles, dropping every other sample, when a sample beyond the last is due; so a
// session of n bets keeps the smallest power of two s with n / s <= kBandPoints - 1. The bands
// keep, at each of kBandPoints bet indices 0, S, 2S, ... (S the largest s of any session), a
// histogram of the bankrolls there; a session that has ended counts with its final bankroll.
// Bankrolls are never negative; the histograms' bins start at 0 and are `resolution` chips
// wide, 1 until a bankroll reaches kBandBins chips, then doubled as often as needed. Both
// strides and widths only ever double, and counts only add, so the bands are the same whatever
// the order in which sessions are added or bands merged: threads may each keep their own.
//
// A percentile is the nearest rank, as for the sessions' nets: the k-th of N bankrolls is the
// ceil(N k / 100)-th smallest (the lower end of its bin when the resolution is above 1 chip).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kelvash {

inline constexpr std::size_t kBandPoints = 129;
inline constexpr std::size_t kBandBins = 2048;

// One session's bankroll along its bets, sampled.
class BankrollPath {
  public:
    explicit BankrollPath(std::int64_t start);

    // The bankroll after the next bet.
    void add(std::int64_t bankroll);

    std::int64_t bets() const { return bets_; }
    std::int64_t stride() const { return stride_; }
    // samples()[j] is the bankroll after j * stride() bets, up to bets().
    std::span<const std::int64_t> samples() const { return {samples_.data(), count_}; }
    std::int64_t finalBankroll() const { return final_; }

  private:
    std::array<std::int64_t, kBandPoints> samples_{};
    std::size_t count_ = 1;
    std::int64_t stride_ = 1;
    std::int64_t next_ = 1;  // the bet of the next sample
    std::int64_t bets_ = 0;
    std::int64_t final_;
};

struct BandPoint {
    std::int64_t bet = 0;
    std::int64_t p5 = 0;
    std::int64_t p25 = 0;
    std::int64_t p50 = 0;
    std::int64_t p75 = 0;
    std::int64_t p95 = 0;
};

struct BandChart {
    std::int64_t resolution = 1;  // chips a bin
    // Bet 0, S, 2S, ... up to the longest session's last bet.
    std::vector<BandPoint> points;
};

class BankrollBands {
  public:
    BankrollBands();

    void add(const BankrollPath& path);
    void merge(const BankrollBands& other);

    std::int64_t sessions() const { return sessions_; }
    // Empty without sessions.
    BandChart chart() const;

  private:
    using Histogram = std::vector<std::int64_t>;

    void coarsenStride(std::int64_t stride);
    void coarsenBins(std::int64_t width);
    void widenFor(std::int64_t bankroll);
    void count(Histogram& histogram, std::int64_t bankroll) const;

    std::int64_t stride_ = 1;
    std::int64_t width_ = 1;
    std::int64_t sessions_ = 0;
    std::int64_t longest_ = 0;  // bets of the longest session
    // At point i: the bankrolls of the sessions that reached bet i * stride_.
    std::vector<Histogram> running_;
    // At point i: the final bankrolls of the sessions whose last point is i.
    std::vector<Histogram> endedAt_;
};

}  // namespace kelvash
