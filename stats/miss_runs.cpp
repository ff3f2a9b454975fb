#include "miss_runs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kelvash {

namespace {

void requireProbability(double q) {
    if (!(q >= 0.0 && q <= 1.0)) {
        throw std::invalid_argument("a probability lies in [0, 1]");
    }
}

}  // namespace

MissRunTrack::MissRunTrack(std::int64_t run, double q)
    : run_(run),
      allMiss_(std::pow(q, static_cast<double>(run))),
      step_((1.0 - q) * allMiss_),
      recent_(static_cast<std::size_t>(run) + 1, 0.0) {}

void MissRunTrack::advance() {
    ++bets_;
    double& slot = recent_[oldest_];  // B(n - r - 1), replaced by B(n)
    if (bets_ == run_) {
        chance_ = allMiss_;
    } else if (bets_ > run_) {
        chance_ += step_ * (1.0 - slot);
    }
    slot = chance_;
    if (++oldest_ == recent_.size()) {
        oldest_ = 0;
    }
}

double missRunChance(std::int64_t run, std::int64_t bets, double q) {
    requireProbability(q);
    if (run < 0 || bets < 0) {
        throw std::invalid_argument("runs and bets are not negative");
    }
    if (run == 0) {
        return 1.0;
    }
    MissRunTrack track(run, q);
    for (std::int64_t n = 0; n < bets; ++n) {
        track.advance();
    }
    return track.chance();
}

double missRunChanceInAny(std::int64_t run, const ValueCounts& bets, double q) {
    requireProbability(q);
    if (run < 0 || (!bets.empty() && bets.lowest() < 0)) {
        throw std::invalid_argument("runs and bets are not negative");
    }
    if (run == 0) {
        return bets.empty() ? 0.0 : 1.0;
    }
    // The chance that no session holds such a run, summed as logarithms: thousands of factors
    // near 1 keep their digits there. Each session's term is added on its own, so that the sum
    // is the same as over the sessions one by one in order of their bets.
    double logNone = 0.0;
    MissRunTrack track(run, q);
    std::int64_t advanced = 0;
    for (const auto& [count, sessions] : bets.counts()) {
        for (; advanced < count; ++advanced) {
            track.advance();
        }
        const double none = std::log1p(-track.chance());
        for (std::int64_t k = 0; k < sessions; ++k) {
            logNone += none;
        }
    }
    return -std::expm1(logNone);
}

MissRunChances::MissRunChances(double q) : q_(q) {
    requireProbability(q);
    tracks_.push_back(trackFromStart(1));
}

MissRunTrack MissRunChances::trackFromStart(std::int64_t run) const {
    MissRunTrack track(run, q_);
    for (std::int64_t n = 0; n < bets_; ++n) {
        track.advance();
    }
    return track;
}

void MissRunChances::add(bool hit) {
    ++bets_;
    current_ = hit ? 0 : current_ + 1;
    for (MissRunTrack& track : tracks_) {
        track.advance();
    }
    if (current_ > longest_) {
        longest_ = current_;
        // One length beyond the longest run stays kept, so that a run one longer still costs
        // nothing to tell.
        tracks_.push_back(trackFromStart(longest_ + 1));
    }
}

double MissRunChances::chance(std::int64_t run) const {
    if (run < 0) {
        throw std::invalid_argument("a run is not negative");
    }
    if (run == 0) {
        return 1.0;
    }
    if (run <= static_cast<std::int64_t>(tracks_.size())) {
        return tracks_[static_cast<std::size_t>(run) - 1].chance();
    }
    return missRunChance(run, bets_, q_);
}

}  // namespace kelvash
