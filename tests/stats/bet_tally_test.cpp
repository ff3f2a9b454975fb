// The tally of judged bets: hits, misses, net and the longest run of misses.

#include "bet_tally.h"
#include "case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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

}  // namespace
}  // namespace kelvash
