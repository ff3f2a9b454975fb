/*
 * Thins each session's bankroll to a bounded set of samples and pools the sessions into
 * histograms, from which percentile bands are read. A BankrollPath is fed bet by bet, then handed
 * whole to BankrollBands::add; merge joins bands gathered apart, and chart reads the result
 * without changing it. Before anything is counted, both sides are brought to the coarser stride
 * and bin width of the two. That works because strides and widths are powers of two, so the larger
 * is always a whole multiple of the smaller.
 */
#include "bankroll_bands.h"

#include <algorithm>
#include <stdexcept>

namespace kelvash {

namespace {

// Ascending, and in the order of BandPoint's fields: chart meets the ranks in one upward pass and
// fills p5 to p95 by position.
constexpr std::array<std::int64_t, 5> kBandPercents{5, 25, 50, 75, 95};

}  // namespace

BankrollPath::BankrollPath(std::int64_t start) : final_(start) {
    samples_[0] = start;
}

void BankrollPath::add(std::int64_t bankroll) {
    ++bets_;
    final_ = bankroll;
    if (bets_ < next_) {
        return;
    }
    // The sample due has no slot left. At stride 1 this happens at bet 129: samples 0, 2, ..., 128
    // move to slots 0 to 64, the stride becomes 2 and the next sample is due at bet 130. Bet 129
    // itself then lives on only in final_.
    if (count_ == kBandPoints) {
        // Keep the even samples: the stride doubles and the next sample is a new one's turn.
        for (std::size_t j = 1; 2 * j < count_; ++j) {
            // Safe in place, since the slot read is always ahead of the slot written.
            samples_[j] = samples_[2 * j];
        }
        count_ = (count_ + 1) / 2;
        stride_ *= 2;
        next_ = static_cast<std::int64_t>(count_) * stride_;
        if (bets_ < next_) {
            return;
        }
    }
    samples_[count_++] = bankroll;
    next_ += stride_;
}

BankrollBands::BankrollBands() : running_(kBandPoints), endedAt_(kBandPoints) {}

// Needs widenFor to have run for this bankroll, which keeps the bin below kBandBins. Histograms
// grow only as far as their highest bin used, so their sizes differ and readers must check the
// bounds.
void BankrollBands::count(Histogram& histogram, std::int64_t bankroll) const {
    const auto bin = static_cast<std::size_t>(bankroll / width_);
    if (histogram.size() <= bin) {
        histogram.resize(bin + 1, 0);
    }
    ++histogram[bin];
}

void BankrollBands::widenFor(std::int64_t bankroll) {
    if (bankroll < 0) {
        throw std::invalid_argument("a bankroll is never negative");
    }
    // The final width is found first so that the histograms are rebuilt once. From width 1, a
    // bankroll of 5000 passes 2 (bin 2500) and settles at 4 (bin 1250).
    std::int64_t width = width_;
    while (bankroll / width >= static_cast<std::int64_t>(kBandBins)) {
        width *= 2;
    }
    coarsenBins(width);
}

// Each old bin falls wholly inside one new bin, so no count is split. A width no larger than the
// present one changes nothing, as merged bins can't be parted again.
void BankrollBands::coarsenBins(std::int64_t width) {
    if (width <= width_) {
        return;
    }
    const auto factor = static_cast<std::size_t>(width / width_);
    const auto coarsen = [factor](Histogram& histogram) {
        // Rounded up so that a last, partly filled group keeps its bin: 5 bins at factor 2 become
        // 3.
        Histogram coarse((histogram.size() + factor - 1) / factor, 0);
        for (std::size_t b = 0; b < histogram.size(); ++b) {
            coarse[b / factor] += histogram[b];
        }
        histogram = std::move(coarse);
    };
    std::for_each(running_.begin(), running_.end(), coarsen);
    std::for_each(endedAt_.begin(), endedAt_.end(), coarsen);
    width_ = width;
}

void BankrollBands::coarsenStride(std::int64_t stride) {
    if (stride <= stride_) {
        return;
    }
    const auto factor = static_cast<std::size_t>(stride / stride_);
    std::vector<Histogram> running(kBandPoints);
    std::vector<Histogram> ended(kBandPoints);
    for (std::size_t i = 0; i < kBandPoints; ++i) {
        // New point i stands for the same bet as old point i * factor, so its histogram moves over
        // as it is. The points between are dropped, and those past the end start empty.
        if (i * factor < kBandPoints) {
            running[i] = std::move(running_[i * factor]);
        }
        // Endings are summed, not dropped, as each session must stay counted once. At factor 2,
        // sessions whose last point was 4 or 5 now both have 2 as their last.
        Histogram& into = ended[i / factor];
        const Histogram& from = endedAt_[i];
        if (into.size() < from.size()) {
            into.resize(from.size(), 0);
        }
        for (std::size_t b = 0; b < from.size(); ++b) {
            into[b] += from[b];
        }
    }
    running_ = std::move(running);
    endedAt_ = std::move(ended);
    stride_ = stride;
}

void BankrollBands::add(const BankrollPath& path) {
    // Stride and width must both be settled before the first count, since they decide which point
    // and bin a bankroll lands in.
    coarsenStride(path.stride());
    const std::span<const std::int64_t> samples = path.samples();
    // The final bankroll may fall between two samples, so it is compared too.
    widenFor(std::max(path.finalBankroll(), *std::max_element(samples.begin(), samples.end())));
    const std::int64_t step = stride_ / path.stride();
    // The last point the session reached: 10 bets at a stride of 4 give 2, for bet 8. The session
    // counts as running at points 0 to 2 and as ended from there on.
    const auto last = static_cast<std::size_t>(path.bets() / stride_);
    for (std::size_t i = 0; i <= last; ++i) {
        count(running_[i], samples[i * static_cast<std::size_t>(step)]);
    }
    count(endedAt_[last], path.finalBankroll());
    ++sessions_;
    longest_ = std::max(longest_, path.bets());
}

void BankrollBands::merge(const BankrollBands& other) {
    coarsenStride(other.stride_);
    coarsenBins(other.width_);
    // The other bands may be the finer ones, so a copy is coarsened to match and `other` stays as
    // it was.
    BankrollBands adjusted = other;
    adjusted.coarsenStride(stride_);
    adjusted.coarsenBins(width_);
    const auto addInto = [](Histogram& into, const Histogram& from) {
        if (into.size() < from.size()) {
            into.resize(from.size(), 0);
        }
        for (std::size_t b = 0; b < from.size(); ++b) {
            into[b] += from[b];
        }
    };
    for (std::size_t i = 0; i < kBandPoints; ++i) {
        addInto(running_[i], adjusted.running_[i]);
        addInto(endedAt_[i], adjusted.endedAt_[i]);
    }
    sessions_ += other.sessions_;
    longest_ = std::max(longest_, other.longest_);
}

BandChart BankrollBands::chart() const {
    BandChart chart{width_, {}};
    if (sessions_ == 0) {
        return chart;
    }
    std::array<std::int64_t, kBandPercents.size()> ranks{};
    for (std::size_t k = 0; k < ranks.size(); ++k) {
        // The division rounds up to the nearest rank: 10 sessions give ranks 1, 3, 5, 8 and 10.
        ranks[k] = std::max<std::int64_t>(1, (sessions_ * kBandPercents[k] + 99) / 100);
    }
    Histogram ended;  // the finals of the sessions over before the point
    const auto points = static_cast<std::size_t>(longest_ / stride_) + 1;
    for (std::size_t i = 0; i < points; ++i) {
        const Histogram& running = running_[i];
        const std::size_t bins = std::max(running.size(), ended.size());
        std::array<std::int64_t, kBandPercents.size()> values{};
        std::size_t next = 0;
        std::int64_t below = 0;
        for (std::size_t b = 0; b < bins && next < ranks.size(); ++b) {
            // At every point a session is in just one of the two histograms, so the sum over all
            // bins is sessions_ and each rank is reached.
            below += (b < running.size() ? running[b] : 0) + (b < ended.size() ? ended[b] : 0);
            // A loop, because one bin may hold several ranks: with a single session all five fall
            // in the same bin.
            while (next < ranks.size() && below >= ranks[next]) {
                values[next++] = static_cast<std::int64_t>(b) * width_;
            }
        }
        chart.points.push_back({static_cast<std::int64_t>(i) * stride_, values[0], values[1],
                                values[2], values[3], values[4]});
        // Folded in only after the point is written. These sessions are still in running_[i], so
        // adding them sooner would count them twice here.
        const Histogram& over = endedAt_[i];
        if (ended.size() < over.size()) {
            ended.resize(over.size(), 0);
        }
        for (std::size_t b = 0; b < over.size(); ++b) {
            ended[b] += over[b];
        }
    }
    return chart;
}

}  // namespace kelvash
