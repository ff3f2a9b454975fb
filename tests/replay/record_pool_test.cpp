// Session records pooled as one session, oldest first: a run of misses across two records worked
// by hand, made-up sessions against their rows read whole and summarized in that order, and a
// bad record refused with its file and line.

#include "record_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "as_played.h"
#include "case_name.h"
#include "log_reader.h"
#include "made_sessions.h"
#include "played_stakes.h"
#include "scratch_folder.h"
#include "session_folder.h"

namespace kelvash {
namespace {

using test::ScratchFolder;

// Two records named against their order in time, and one without rows, which comes first.
// In time: H M M (no bet) M, then M M H M: one run of five misses across the two records,
// against three had the later been taken first (M M H M, H M M M).
TEST(RecordPool, JoinsAMissRunAcrossRecordsTakenOldestFirst) {
    ScratchFolder folder;
    const std::filesystem::path later = folder.write("a-as-played.csv",
                                                     "time,number,bet,result\n"
                                                     "2026-12-16 09:00:00,5,Even,lost\n"
                                                     "2026-12-16 09:00:20,7,Even,lost\n"
                                                     "2026-12-16 09:00:40,12,Red,won\n"
                                                     "2026-12-16 09:01:00,32,Black,lost\n");
    const std::filesystem::path earlier =
        folder.write("b-as-played.csv",
                     "time,number,bet,result,stake,bankroll,table\n"
                     "2026-12-15 10:00:00,32,Red,won,10,110,Main\n"
                     "2026-12-15 10:00:20,4,Odd,lost,10,100,Main\n"
                     "2026-12-15 10:00:40,0,Odd,lost,20,80,Main\n"
                     "2026-12-15 10:01:00,17,none,,0,80,Main\n"
                     "2026-12-15 10:01:20,10,Odd,lost,5,75,Main\n");
    const std::filesystem::path empty =
        folder.write("c-as-played.csv", "time,number,bet,result,stake,bankroll,table\n");
    const std::vector<std::filesystem::path> given{later, empty, earlier};

    const PooledRecords pooled = poolRecords(given);
    const RunSummary& f = pooled.figures;
    EXPECT_TRUE(f.input.asPlayed);
    EXPECT_EQ(f.input.logs,
              (std::vector<std::string>{empty.string(), earlier.string(), later.string()}));
    EXPECT_EQ(f.spins, 9);
    EXPECT_EQ(f.shown, 8);
    EXPECT_EQ(f.judgedSpins, 8);
    EXPECT_EQ(f.judged.bets, 8);
    EXPECT_EQ(f.judged.hits, 2);
    EXPECT_EQ(f.judged.net(), -4);
    EXPECT_EQ(f.longestMissRun, 5);
    EXPECT_EQ(f.judged.verdict, hitFigures(2, 8).verdict);
    // Only the earlier record kept chips: from 100, staked 10 + 10 + 20 + 5 on four bets, 75
    // at the end, its peak 110 after the first.
    EXPECT_EQ(pooled.stakes.sessions, 1);
    EXPECT_EQ(pooled.stakes.bets, 4);
    EXPECT_EQ(pooled.stakes.staked, 45);
    EXPECT_EQ(pooled.stakes.net, -25);
    EXPECT_EQ(pooled.stakes.maxDrawdown, 35);
    EXPECT_EQ(pooled.stakes.ranOut, 0);
}

TEST(RecordPool, OfNoRecordJudgesNothing) {
    const PooledRecords pooled = poolRecords({});
    EXPECT_TRUE(pooled.figures.input.logs.empty());
    EXPECT_EQ(pooled.figures.spins, 0);
    EXPECT_EQ(pooled.figures.judged.bets, 0);
    EXPECT_EQ(pooled.figures.judged.verdict, Verdict::NothingToJudge);
    EXPECT_EQ(pooled.stakes, PlayedStakeTotals{});
}

// A dozen made-up sessions, two a day, with and without stakes, one without
// rows, given newest first: the same figures as every row read whole, the records put in order
// by their first row, and summarized as one record; the chips as each record's own stakes added.
TEST(RecordPool, AgreesWithTheRowsReadWholeInOrder) {
    ScratchFolder folder;
    std::vector<std::filesystem::path> records;
    constexpr std::uint32_t kDay = 86'400;
    for (int k = 0; k < 12; ++k) {
        test::MadeSession made;
        made.start = 1'765'000'000 + static_cast<std::uint32_t>(k / 2) * kDay +
                     static_cast<std::uint32_t>(k % 2) * 3'600;
        made.spins = k == 5 ? 0 : 100 + 23 * k;
        made.seed = 40 + static_cast<std::uint64_t>(k);
        if (k % 3 != 0) {
            made.bankroll = k % 3 == 1 ? 200 : 15;
        }
        made.table = k % 2 == 0 ? "Main" : "";
        records.push_back(test::writeSession(folder.root(), made));
    }
    std::reverse(records.begin(), records.end());

    struct Read {
        std::filesystem::path path;
        AsPlayedRecord record;
    };
    std::vector<Read> read;
    PlayedStakeTotals stakes;
    for (const std::filesystem::path& path : records) {
        read.push_back({path, readAsPlayedRecord(path.string())});
        if (const std::optional<StakeResult> result = playedStakes(read.back().record.rows)) {
            stakes.add(*result);
        }
    }
    std::stable_sort(read.begin(), read.end(), [](const Read& a, const Read& b) {
        return startOf(a.record) < startOf(b.record);
    });
    ReplayInput input;
    std::vector<AsPlayedSpin> rows;
    for (const Read& r : read) {
        input.logs.push_back(r.path.string());
        rows.insert(rows.end(), r.record.rows.begin(), r.record.rows.end());
    }
    const RunSummary whole = summarizeAsPlayed(input, rows);

    const PooledRecords pooled = poolRecords(records);
    const RunSummary& f = pooled.figures;
    EXPECT_EQ(f.input.logs, whole.input.logs);
    EXPECT_EQ(f.spins, whole.spins);
    EXPECT_EQ(f.shown, whole.shown);
    EXPECT_EQ(f.judgedSpins, whole.judgedSpins);
    EXPECT_EQ(f.judged.bets, whole.judged.bets);
    EXPECT_EQ(f.judged.hits, whole.judged.hits);
    EXPECT_EQ(f.longestMissRun, whole.longestMissRun);
    EXPECT_EQ(f.longestMissRunChance, whole.longestMissRunChance);
    EXPECT_EQ(f.judged.expected.band.low, whole.judged.expected.band.low);
    EXPECT_EQ(f.judged.expected.band.high, whole.judged.expected.band.high);
    EXPECT_EQ(f.judged.verdict, whole.judged.verdict);
    EXPECT_EQ(pooled.stakes, stakes);
    EXPECT_GT(stakes.sessions, 0) << "the made-up sessions keep chips";
    EXPECT_GT(stakes.ranOut, 0) << "and one runs out";
}

struct BadRecordCase {
    std::string name;
    std::string text;  // of the second record given
    std::size_t line;
};

class RecordPoolRefusal : public testing::TestWithParam<BadRecordCase> {};

// The first bad record given is refused whole, named with the line at fault, as a folder's replay
// refuses it; a good record given before it changes nothing.
TEST_P(RecordPoolRefusal, NamesTheFileAndLine) {
    const BadRecordCase& c = GetParam();
    ScratchFolder folder;
    const std::filesystem::path good =
        folder.write("a-as-played.csv", "time,number,bet,result\n2026-12-15 10:00:00,4,Odd,lost\n");
    const std::filesystem::path bad = folder.write("b-as-played.csv", c.text);
    const std::vector<std::filesystem::path> given{good, bad};
    try {
        poolRecords(given);
        FAIL() << "no refusal";
    } catch (const LogError& error) {
        EXPECT_EQ(error.line(), c.line);
        EXPECT_TRUE(std::string(error.what())
                        .starts_with(bad.string() + ":" + std::to_string(c.line) + ": "))
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordPoolRefusal,
    testing::Values(BadRecordCase{"ResultTheNumberCannotGive",
                                  "time,number,bet,result\n2026-12-15 10:00:00,4,Odd,lost\n"
                                  "2026-12-15 10:00:20,4,Odd,won\n",
                                  3},
                    BadRecordCase{"NoHeader", "2026-12-15 10:00:00,4,Odd,lost\n", 1},
                    BadRecordCase{"StakeAboveTheBankroll",
                                  "time,number,bet,result,stake,bankroll,table\n"
                                  "2026-12-15 10:00:00,5,Odd,won,20,30,\n",
                                  2}),
    test::CaseName());

TEST(RecordPool, RefusesARecordThatIsNotThere) {
    ScratchFolder folder;
    const std::vector<std::filesystem::path> given{folder.root() / "gone-as-played.csv"};
    try {
        poolRecords(given);
        FAIL() << "no refusal";
    } catch (const LogError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with(given.front().string() + ": "))
            << error.what();
    }
}

}  // namespace
}  // namespace kelvash
