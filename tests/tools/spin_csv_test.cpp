// The CSV rows of a replay's spins, written in blocks with their counts kept as text: each row
// must read as the same record written out plainly, whatever its numbers, and the rows reach the
// stream when the spins are all told, before anything written after them.

#include "spin_csv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kelvash {
namespace {

// The row a record makes, written the plain way.
std::string plainRow(const SpinRecord& r, const StakeCells* stake) {
    std::string row = std::to_string(r.spin) + ',' + std::to_string(r.timeMs) + ',' +
                      std::to_string(r.number) + ',' + (r.recorded ? "1" : "0") + ',' +
                      (r.judgement ? "1" : "0") + ',';
    if (r.judgement) {
        row += r.judgement->won ? "won" : "lost";
    }
    row += ',' + std::to_string(r.wins) + ',' + std::to_string(r.miss) + ',';
    if (r.run) {
        row += timerName(*r.run);
    }
    row += ',' + std::to_string(r.bet) + ',' + std::string(shownCaption(r.shown));
    if (stake != nullptr) {
        row += ',' + (stake->stake > 0 ? std::to_string(stake->stake) : std::string()) + ',' +
               std::to_string(stake->bankroll);
    }
    return row + '\n';
}

// Whether the rows written are those expected; the first that is not, if any, is named.
testing::AssertionResult sameRows(const std::string& written, const std::string& expected) {
    std::istringstream got(written);
    std::istringstream wanted(expected);
    std::string gotRow;
    std::string wantedRow;
    for (long row = 0; std::getline(wanted, wantedRow); ++row) {
        if (!std::getline(got, gotRow) || gotRow != wantedRow) {
            return testing::AssertionFailure()
                   << "line " << row << ": \"" << gotRow << "\" instead of \"" << wantedRow << '"';
        }
    }
    if (std::getline(got, gotRow)) {
        return testing::AssertionFailure() << "a line more: \"" << gotRow << '"';
    }
    return testing::AssertionSuccess();
}

// Numbers where a count's text gains a digit or a formatting changes its way, and either side.
const std::vector<std::int64_t> kEdges = [] {
    std::vector<std::int64_t> edges{0, 1, 2, 98, 99, 100, 101};
    for (std::int64_t power = 1'000; power <= 1'000'000'000'000'000'000; power *= 10) {
        edges.insert(edges.end(), {power - 1, power, power + 1});
    }
    edges.insert(edges.end(), {99'999'999, 100'000'000, std::numeric_limits<std::int64_t>::max()});
    return edges;
}();

SpinRecord randomRecord(std::mt19937_64& random, std::int64_t spin) {
    const auto pick = [&random](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    const auto edge = [&] {
        return kEdges[static_cast<std::size_t>(
            pick(0, static_cast<std::int64_t>(kEdges.size()) - 1))];
    };
    SpinRecord r;
    r.spin = spin;
    r.timeMs = pick(0, 3) == 0 ? edge() : pick(0, 2'000'000'000);
    r.number = static_cast<int>(pick(0, 36));
    r.recorded = pick(0, 5) != 0;
    if (pick(0, 3) != 0) {
        r.judgement = Judgement{r.number, static_cast<BetCode>(pick(-1, 5)), pick(0, 1) == 1};
    }
    r.wins = static_cast<std::int32_t>(pick(0, 2) == 0 ? pick(0, 100'000'000) : pick(0, 120));
    r.miss = static_cast<std::int32_t>(pick(0, 4) == 0 ? pick(-1, 2'000'000) : pick(-1, 101));
    if (pick(0, 8) != 0) {
        r.run = static_cast<TimerId>(pick(0, kTimerCount - 1));
    }
    r.bet = static_cast<BetCode>(pick(-1, 5));
    r.shown = static_cast<BetCode>(pick(-1, 5));
    return r;
}

// Spins counted on one by one through every place where a digit is gained, spins and wins
// that jump, and every field at its edges: each row as the plain way writes it.
TEST(SpinRows, EachRowReadsAsTheRecordWrittenPlainly) {
    for (const bool staking : {false, true}) {
        SCOPED_TRACE(staking ? "staking" : "no stakes");
        std::mt19937_64 random(staking ? 2 : 1);
        std::ostringstream written;
        std::string expected = std::string(kSpinCsvHeader) +
                               (staking ? std::string(kStakeCsvColumns) : std::string()) + '\n';
        {
            SpinRows rows(written, staking);
            std::int64_t spin = 0;
            std::int32_t wins = 0;
            for (int i = 0; i < 200'000; ++i) {
                // Mostly the next spin and a win more or none, as a replay has them; now and
                // then a jump to just before an edge, the largest left out as none follows it.
                const std::size_t jump = static_cast<std::size_t>(i / 5000) % (kEdges.size() - 1);
                spin = i % 5000 == 4999 ? kEdges[jump] - 1 : spin + 1;
                SpinRecord r = randomRecord(random, spin);
                if (i % 7 != 0) {
                    wins += static_cast<std::int32_t>(i % 3 == 0);
                    r.wins = wins;
                }
                const StakeCells cells{i % 4 == 0 ? 0 : r.timeMs % 1'000'000, r.timeMs - 500'000};
                rows.replayed(r, staking ? &cells : nullptr);
                expected += plainRow(r, staking ? &cells : nullptr);
            }
            rows.finished();
            ASSERT_TRUE(sameRows(written.str(), expected));
        }
        EXPECT_EQ(written.str().size(), expected.size()) << "nothing more once done with";
    }
}

// The rows reach the stream when the spins are all told, and at the latest when the rows are
// done with, so that what comes after them, the summary, follows them.
TEST(SpinRows, ReachTheStreamWhenTheSpinsAreAllTold) {
    std::ostringstream written;
    SpinRecord r;
    r.spin = 1;
    r.timeMs = 30;
    r.number = 17;
    r.recorded = true;
    r.run = TimerId::Timer5;
    const std::string header = std::string(kSpinCsvHeader) + '\n';
    const std::string row = plainRow(r, nullptr);
    {
        SpinRows rows(written, false);
        rows.replayed(r, nullptr);
        rows.finished();
        EXPECT_EQ(written.str(), header + row);
        written << "# summary\n";
        rows.replayed(r, nullptr);
    }
    EXPECT_EQ(written.str(), header + row + "# summary\n" + row);
}

}  // namespace
}  // namespace kelvash
