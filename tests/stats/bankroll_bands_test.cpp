// The sampled bankroll paths and their percentile bands against the whole paths kept and
// ranked by hand, in any order of adding and merging.

#include "bankroll_bands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "stake_session.h"

namespace kelvash {
namespace {

// The bankroll after each bet, the start first.
using FullPath = std::vector<std::int64_t>;

TEST(BankrollPath, KeepsEveryStrideThBankrollAndDoublesTheStride) {
    // The stride doubles when a 130th sample would be due: 128 bets keep stride 1 (129
    // samples), 129 take 2 (65 samples), 257 keep 2 (bet 257 is no sample), 258 take 4.
    for (const std::int64_t bets : {0, 1, 128, 129, 256, 257, 258, 1000, 70'000}) {
        BankrollPath path(500);
        FullPath full{500};
        for (std::int64_t b = 1; b <= bets; ++b) {
            const std::int64_t bankroll = 500 + (b * 7919) % 301;
            path.add(bankroll);
            full.push_back(bankroll);
        }
        std::int64_t stride = 1;
        while (bets / stride > 128) {
            stride *= 2;
        }
        ASSERT_EQ(path.stride(), stride) << bets;
        ASSERT_EQ(path.samples().size(), static_cast<std::size_t>(bets / stride + 1)) << bets;
        for (std::size_t j = 0; j < path.samples().size(); ++j) {
            EXPECT_EQ(path.samples()[j], full[j * static_cast<std::size_t>(stride)]) << bets;
        }
        EXPECT_EQ(path.bets(), bets);
        EXPECT_EQ(path.finalBankroll(), full.back());
    }
}

struct Sessions {
    std::vector<BankrollPath> paths;
    std::vector<FullPath> full;
};

// Martingale sessions from 100 with a table maximum of 64 and no target, each of its own
// length (some end at ruin), on a seeded fair wheel; `scale` multiplies the chips.
Sessions playSessions(int count, std::int64_t scale, std::uint64_t seed) {
    std::mt19937_64 wheel(seed);
    std::bernoulli_distribution win(18.0 / 37.0);
    std::uniform_int_distribution<std::int64_t> length(0, 900);
    StakeConfig config;
    config.plan = PlanKind::Martingale;
    config.unit = scale;
    config.bankroll = 100 * scale;
    config.tableMax = 64 * scale;
    Sessions s;
    for (int k = 0; k < count; ++k) {
        StakeSession session(config);
        FullPath full{config.bankroll};
        const std::int64_t bets = length(wheel);
        for (std::int64_t b = 0; b < bets && !session.over(); ++b) {
            session.bet(win(wheel));
            full.push_back(session.bankroll());
        }
        s.paths.push_back(session.path());
        s.full.push_back(full);
    }
    return s;
}

// The k-th percentile at bet t: every session's bankroll there (its final one if it ended
// before), sorted, the ceil(N k / 100)-th; rounded down to the bins' resolution.
std::int64_t rankAt(const std::vector<FullPath>& full, std::int64_t t, std::int64_t percent,
                    std::int64_t resolution) {
    std::vector<std::int64_t> values;
    values.reserve(full.size());
    for (const FullPath& f : full) {
        values.push_back(f[std::min<std::size_t>(static_cast<std::size_t>(t), f.size() - 1)]);
    }
    std::sort(values.begin(), values.end());
    const auto n = static_cast<std::int64_t>(values.size());
    const std::int64_t rank = std::max<std::int64_t>(1, (n * percent + 99) / 100);
    return values[static_cast<std::size_t>(rank - 1)] / resolution * resolution;
}

void expectBandsOf(const BandChart& chart, const std::vector<FullPath>& full,
                   std::int64_t resolution) {
    std::size_t longest = 0;
    for (const FullPath& f : full) {
        longest = std::max(longest, f.size() - 1);
    }
    std::int64_t stride = 1;
    while (static_cast<std::int64_t>(longest) / stride > 128) {
        stride *= 2;
    }
    ASSERT_EQ(chart.resolution, resolution);
    ASSERT_EQ(chart.points.size(), longest / static_cast<std::size_t>(stride) + 1);
    for (std::size_t i = 0; i < chart.points.size(); ++i) {
        const BandPoint& point = chart.points[i];
        const std::int64_t t = static_cast<std::int64_t>(i) * stride;
        ASSERT_EQ(point.bet, t);
        EXPECT_EQ(point.p5, rankAt(full, t, 5, resolution)) << t;
        EXPECT_EQ(point.p25, rankAt(full, t, 25, resolution)) << t;
        EXPECT_EQ(point.p50, rankAt(full, t, 50, resolution)) << t;
        EXPECT_EQ(point.p75, rankAt(full, t, 75, resolution)) << t;
        EXPECT_EQ(point.p95, rankAt(full, t, 95, resolution)) << t;
    }
}

TEST(BankrollBands, RankTheSessionsAtEachPointWithEndedOnesAtTheirFinal) {
    const Sessions s = playSessions(41, 1, 11);
    BankrollBands bands;
    for (const BankrollPath& path : s.paths) {
        bands.add(path);
    }
    EXPECT_EQ(bands.sessions(), 41);
    expectBandsOf(bands.chart(), s.full, 1);
}

// Chips of 8 from 800: bankrolls past 2,047 make the bins 2 or 4 chips wide (past 4,095: 4).
TEST(BankrollBands, CoarsenTheirBinsForLargeBankrolls) {
    const Sessions s = playSessions(30, 8, 5);
    std::int64_t highest = 0;
    for (const FullPath& f : s.full) {
        highest = std::max(highest, *std::max_element(f.begin(), f.end()));
    }
    std::int64_t resolution = 1;
    while (highest / resolution >= 2048) {
        resolution *= 2;
    }
    ASSERT_GT(resolution, 1);
    BankrollBands bands;
    for (const BankrollPath& path : s.paths) {
        bands.add(path);
    }
    expectBandsOf(bands.chart(), s.full, resolution);
}

TEST(BankrollBands, AreTheSameInAnyOrderAndAnySplit) {
    const Sessions s = playSessions(60, 3, 23);
    BankrollBands inOrder;
    for (const BankrollPath& path : s.paths) {
        inOrder.add(path);
    }
    // Reversed, and in three parts of unequal lengths merged in another order.
    BankrollBands reversed;
    const std::vector<BankrollPath> backwards(s.paths.rbegin(), s.paths.rend());
    for (const BankrollPath& path : backwards) {
        reversed.add(path);
    }
    BankrollBands parts[3];
    for (std::size_t k = 0; k < s.paths.size(); ++k) {
        parts[k < 5 ? 0 : (k < 40 ? 1 : 2)].add(s.paths[k]);
    }
    BankrollBands merged;
    merged.merge(parts[2]);
    merged.merge(parts[0]);
    merged.merge(parts[1]);
    const BandChart expected = inOrder.chart();
    for (const BankrollBands* other : {&reversed, &merged}) {
        const BandChart chart = other->chart();
        EXPECT_EQ(other->sessions(), 60);
        EXPECT_EQ(chart.resolution, expected.resolution);
        ASSERT_EQ(chart.points.size(), expected.points.size());
        for (std::size_t i = 0; i < chart.points.size(); ++i) {
            const BandPoint& a = chart.points[i];
            const BandPoint& b = expected.points[i];
            EXPECT_EQ(a.bet, b.bet);
            EXPECT_EQ(a.p5, b.p5);
            EXPECT_EQ(a.p25, b.p25);
            EXPECT_EQ(a.p50, b.p50);
            EXPECT_EQ(a.p75, b.p75);
            EXPECT_EQ(a.p95, b.p95);
        }
    }
    expectBandsOf(expected, s.full, expected.resolution);
}

TEST(BankrollBands, HaveNoPointsWithoutSessions) {
    EXPECT_TRUE(BankrollBands().chart().points.empty());
}

}  // namespace
}  // namespace kelvash
