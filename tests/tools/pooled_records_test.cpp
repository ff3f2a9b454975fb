// The figures pooled over a folder's session records, or over those a player picks from its
// list, are what kelvash-replay reports over the same records: its JSON against poolRecords over
// the records the sessions list names.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "case_name.h"
#include "made_sessions.h"
#include "record_pool.h"
#include "session_list.h"
#include "tool_test_support.h"

namespace kelvash {
namespace {

using test::CliRun;
using test::runTool;
using test::ScratchFolder;

// Whether the page would take a session the list shows.
using Pick = std::function<bool(std::size_t place, const SessionEntry& entry)>;

struct PoolCase {
    std::string name;
    std::vector<std::string> choice;  // the tool's options that choose among a folder's records
    Pick pick;                        // the same choice made on the list
    bool given = false;               // the picked records given to the tool by name, oldest first
};

class RecordsPooled : public testing::TestWithParam<PoolCase> {
  protected:
    // A dozen sessions over six days, two a day, at three tables (one unnamed); most keep chips,
    // some run out; one has no rows.
    void SetUp() override {
        constexpr std::uint32_t kDay = 86'400;
        for (int k = 0; k < 12; ++k) {
            test::MadeSession made;
            made.start = 1'765'000'000 + static_cast<std::uint32_t>(k / 2) * kDay +
                         static_cast<std::uint32_t>(k % 2) * 5'000;
            made.spins = k == 7 ? 0 : 150 + 13 * k;
            made.seed = 700 + static_cast<std::uint64_t>(k);
            if (k % 4 != 0) {
                made.bankroll = k % 4 == 2 ? 12 : 300;
            }
            made.table = k % 3 == 0 ? "Main" : k % 3 == 1 ? "Salon 2" : "";
            test::writeSession(folder.root(), made);
        }
    }

    ScratchFolder folder;
};

TEST_P(RecordsPooled, AreWhatTheToolReports) {
    const PoolCase& c = GetParam();
    const std::vector<SessionEntry> entries = listSessions(folder.root());
    ASSERT_EQ(entries.size(), 12u);
    std::vector<std::filesystem::path> picked;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].record && c.pick(i, entries[i])) {
            picked.push_back(*entries[i].record);
        }
    }
    const bool everyOne = c.choice.empty() && !c.given;
    ASSERT_EQ(picked.size() == entries.size(), everyOne) << "a choice leaves some out";
    ASSERT_GE(picked.size(), 2u);

    std::vector<std::string> args{"--json"};
    if (c.given) {
        args.emplace_back("--as-played");
        // The list is newest first.
        const std::vector<std::filesystem::path> oldestFirst(picked.rbegin(), picked.rend());
        for (const std::filesystem::path& record : oldestFirst) {
            args.push_back(record.string());
        }
    } else {
        args.push_back(folder.root().string());
        args.insert(args.end(), c.choice.begin(), c.choice.end());
    }
    const CliRun run = runTool(args);
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const nlohmann::json tool = nlohmann::json::parse(run.out);

    const PooledRecords pooled = poolRecords(picked);
    const RunSummary& f = pooled.figures;
    EXPECT_EQ(tool["input"]["records"].get<std::vector<std::string>>(), f.input.logs);
    EXPECT_EQ(tool["spins"], f.spins);
    EXPECT_EQ(tool["judged_spins"], f.judgedSpins);
    EXPECT_EQ(tool["bets_shown"], f.shown);
    EXPECT_EQ(tool["judged_shown_bets"], f.judged.bets);
    EXPECT_EQ(tool["hits"], f.judged.hits);
    EXPECT_EQ(tool["net_units"], f.judged.net());
    ASSERT_TRUE(f.judged.interval && f.judged.zScore);
    EXPECT_EQ(tool["hit_rate_95"]["low"], f.judged.interval->low);
    EXPECT_EQ(tool["hit_rate_95"]["high"], f.judged.interval->high);
    EXPECT_EQ(tool["z_score"], *f.judged.zScore);
    EXPECT_EQ(tool["chance_net"]["mean"], f.judged.expected.mean);
    EXPECT_EQ(tool["chance_net"]["low"], f.judged.expected.band.low);
    EXPECT_EQ(tool["chance_net"]["high"], f.judged.expected.band.high);
    EXPECT_EQ(tool["longest_miss_run"], f.longestMissRun);
    EXPECT_EQ(tool["longest_miss_run_chance"], f.longestMissRunChance);
    EXPECT_EQ(tool["verdict"], verdictName(f.judged.verdict));

    const nlohmann::json& staked = tool["as_staked"];
    ASSERT_GT(pooled.stakes.sessions, 0);
    EXPECT_EQ(staked["sessions"], pooled.stakes.sessions);
    EXPECT_EQ(staked["ruined_sessions"], pooled.stakes.ranOut);
    EXPECT_EQ(staked["bets"], pooled.stakes.bets);
    EXPECT_EQ(staked["staked"], pooled.stakes.staked);
    EXPECT_EQ(staked["net"], pooled.stakes.net);
    EXPECT_EQ(staked["max_drawdown"], pooled.stakes.maxDrawdown);
}

// A record without rows is on no day, as the tool has it.
bool onOrAfter(const SessionEntry& entry, const std::string& day) {
    return !entry.end.empty() && entry.start.substr(0, day.size()) >= day;
}

INSTANTIATE_TEST_SUITE_P(
    Choices, RecordsPooled,
    testing::Values(
        PoolCase{"All", {}, [](std::size_t, const SessionEntry&) { return true; }},
        PoolCase{"SinceADay",
                 {"--since", "2025-12-09"},
                 [](std::size_t, const SessionEntry& e) { return onOrAfter(e, "2025-12-09"); }},
        PoolCase{"AtATable",
                 {"--table", "Salon 2"},
                 [](std::size_t, const SessionEntry& e) { return e.table == "Salon 2"; }},
        PoolCase{"AtATableSinceADay",
                 {"--table", "Main", "--since", "2025-12-08"},
                 [](std::size_t, const SessionEntry& e) {
                     return e.table == "Main" && onOrAfter(e, "2025-12-08");
                 }},
        PoolCase{"PickedFromTheList",
                 {},
                 [](std::size_t place, const SessionEntry&) { return place % 3 != 1; },
                 true}),
    test::CaseName());

}  // namespace
}  // namespace kelvash
