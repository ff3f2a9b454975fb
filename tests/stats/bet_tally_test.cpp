// The tally of judged bets: hits, misses, net and the longest run of misses.

#include "bet_tally.h"
#include "case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvash {
namespace {

struct TallyCase {
    std::string name;
    std::string bets;  // H a hit, M a miss, oldest first
    std::int64_t hits;
    std::int64_t misses;
    std::int64_t net;
    std::int64_t longestMissRun;
};

class Tally : public testing::TestWithParam<TallyCase> {};

TEST_P(Tally, CountsTheBets) {
    const TallyCase& c = GetParam();
    BetTally tally;
    for (const char bet : c.bets) {
        tally.add(bet == 'H');
    }
    EXPECT_EQ(tally.count(), static_cast<std::int64_t>(c.bets.size()));
    EXPECT_EQ(tally.hits(), c.hits);
    EXPECT_EQ(tally.misses(), c.misses);
    EXPECT_EQ(tally.net(), c.net);
    EXPECT_EQ(tally.longestMissRun(), c.longestMissRun);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Tally,
                         testing::Values(TallyCase{"None", "", 0, 0, 0, 0},
                                         TallyCase{"OneHit", "H", 1, 0, 1, 0},
                                         TallyCase{"OneMiss", "M", 0, 1, -1, 1},
                                         TallyCase{"LongestRunFirst", "MMMHMMH", 2, 5, -3, 3},
                                         TallyCase{"LongestRunLast", "HMMHMMMHMMMM", 3, 9, -6, 4},
                                         TallyCase{"AllHits", "HHHH", 4, 0, 4, 0}),
                         test::CaseName());

BetTally tallyOf(std::string_view bets) {
    BetTally tally;
    for (const char bet : bets) {
        tally.add(bet == 'H');
    }
    return tally;
}

void expectSameTally(const BetTally& joined, const BetTally& whole, std::string_view where) {
    EXPECT_EQ(joined.hits(), whole.hits()) << where;
    EXPECT_EQ(joined.misses(), whole.misses()) << where;
    EXPECT_EQ(joined.longestMissRun(), whole.longestMissRun()) << where;
}

// Every sequence of up to eight bets, cut in three at every pair of places, tallied apart and
// joined: the same as the bets tallied one by one, runs across the cuts (and across a middle
// part of misses alone) included. Bets added after the join show that the run going on at its
// end is kept, and a join onto the joined tally that the misses it starts with are.
TEST(TallyAppend, EqualsTheBetsTalliedInOrder) {
    constexpr std::size_t kLongest = 8;
    for (std::size_t length = 0; length <= kLongest; ++length) {
        for (unsigned pattern = 0; pattern < (1U << length); ++pattern) {
            std::string bets;
            for (std::size_t i = 0; i < length; ++i) {
                bets += ((pattern >> i) & 1U) != 0 ? 'H' : 'M';
            }
            for (std::size_t cut1 = 0; cut1 <= length; ++cut1) {
                for (std::size_t cut2 = cut1; cut2 <= length; ++cut2) {
                    const std::string_view all(bets);
                    BetTally joined = tallyOf(all.substr(0, cut1));
                    joined.append(tallyOf(all.substr(cut1, cut2 - cut1)));
                    joined.append(tallyOf(all.substr(cut2)));
                    const std::string where =
                        bets + " cut at " + std::to_string(cut1) + ", " + std::to_string(cut2);
                    expectSameTally(joined, tallyOf(bets), where);

                    BetTally before = tallyOf("MM");
                    before.append(joined);
                    joined.add(false);
                    joined.add(false);
                    expectSameTally(joined, tallyOf(bets + "MM"), where + ", then MM");
                    expectSameTally(before, tallyOf("MM" + bets), "MM, then " + where);
                }
            }
        }
    }
}

}  // namespace
}  // namespace kelvash
