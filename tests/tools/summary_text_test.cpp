// The summary for people: the sessions' table and the CSV comment form.

#include "summary_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "case_name.h"
#include "chance_texts.h"

namespace kelvash {
namespace {

TEST(SummaryText, SessionsTableNamesChancesBets) {
    std::vector<SessionResult> results(3);
    results[0] = {1, 40, 10, 6, 2, std::nullopt};
    results[1] = {2, 40, 12, 5, 4, std::nullopt};
    results[2] = {3, 40, 11, 4, 3, std::nullopt};
    ReplayInput input;
    input.randomSpins = 40;
    input.sessions = 3;
    const SessionsSummary summary = summarizeSessions(input, results);
    std::ostringstream text;
    writeText(text, summary);
    EXPECT_NE(text.str().find("over 11 bets"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("  sessions ahead"), std::string::npos);
}

// The record as a player reads it: the bets won, then the bets lost, then the net at one unit a
// bet, and each under its own label.
struct RecordCase {
    std::string name;
    std::int64_t hits;
    std::int64_t bets;
    std::string lost;  // the value of "Bets lost:"
    std::string net;   // the value of "Net units:"
};

class SummaryRecord : public testing::TestWithParam<RecordCase> {};

// The line of `lines` whose label is `label`, and its value; none when no line has it.
std::optional<std::pair<std::size_t, std::string>> labelled(const std::vector<std::string>& lines,
                                                            std::string_view label) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with(label) && lines[i].size() > label.size() &&
            lines[i][label.size()] == ' ') {
            const std::size_t value = lines[i].find_first_not_of(' ', label.size());
            return std::pair(i, lines[i].substr(std::min(value, lines[i].size())));
        }
    }
    return std::nullopt;
}

TEST_P(SummaryRecord, BetsWonThenLostThenNetUnits) {
    const RecordCase& c = GetParam();
    RunSummary summary;
    summary.input.logs = {"a.txt"};
    summary.spins = 100;
    summary.judged = hitFigures(c.hits, c.bets);
    std::ostringstream out;
    writeText(out, summary);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    const auto won = labelled(lines, "Bets won:");
    const auto lost = labelled(lines, "Bets lost:");
    const auto net = labelled(lines, "Net units:");
    ASSERT_TRUE(won && lost && net) << out.str();
    EXPECT_EQ(lost->second, c.lost);
    EXPECT_EQ(net->second, c.net + "  (one unit a bet)");
    EXPECT_LT(won->first, lost->first);
    EXPECT_LT(lost->first, net->first);
    EXPECT_FALSE(labelled(lines, "Net:")) << "one net, under one name";
}

INSTANTIATE_TEST_SUITE_P(
    SummaryText, SummaryRecord,
    testing::Values(RecordCase{"SomeWonSomeLost", 3, 4, "1 = 25.00%", "+2 units"},
                    RecordCase{"AllLost", 0, 5, "5 = 100.00%", "-5 units"},
                    RecordCase{"NoneLost", 5, 5, "0 = 0.00%", "+5 units"},
                    RecordCase{"AThirdRoundsUp", 1, 3, "2 = 66.67%", "-1 unit"},
                    RecordCase{"NoBetPlaced", 0, 0, "0", "0 units"}),
    test::CaseName());

// The first line of many sessions says "up to" only where some session ended before its spins
// ran out, and then how many spins the sessions played on average, never rounded up to all.
struct SessionsLineCase {
    std::string name;
    std::vector<std::int64_t> spins;  // each session's, of 40 given
    std::string replayed;             // the value of "Replayed:"
};

class SessionsReplayed : public testing::TestWithParam<SessionsLineCase> {};

TEST_P(SessionsReplayed, SaysWhenSessionsEndedEarly) {
    std::vector<SessionResult> results;
    for (const std::int64_t spins : GetParam().spins) {
        SessionResult result;
        result.seed = 1 + results.size();
        result.spins = spins;
        results.push_back(result);
    }
    ReplayInput input;
    input.randomSpins = 40;
    input.sessions = static_cast<std::int64_t>(results.size());
    std::ostringstream out;
    writeText(out, summarizeSessions(input, results));
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    const auto replayed = labelled(lines, "Replayed:");
    ASSERT_TRUE(replayed) << out.str();
    EXPECT_EQ(replayed->first, 0u) << "the first line";
    EXPECT_EQ(replayed->second, GetParam().replayed);
}

INSTANTIATE_TEST_SUITE_P(
    SummaryText, SessionsReplayed,
    testing::Values(
        SessionsLineCase{
            "AllPlayedOut", {40, 40, 40}, "3 sessions of 40 random spins, seeds 1 to 3"},
        SessionsLineCase{"OneEndedEarly",
                         {40, 40, 10},
                         "3 sessions of up to 40 random spins, seeds 1 to 3; they ended after 30 "
                         "spins on average"},
        SessionsLineCase{"AllEndedAtOnce",
                         {1, 2},
                         "2 sessions of up to 40 random spins, seeds 1 to 2; they ended after 2 "
                         "spins on average"},
        SessionsLineCase{"OneSpinShort",
                         {40, 40, 39},
                         "3 sessions of up to 40 random spins, seeds 1 to 3; they ended after "
                         "39.7 spins on average"}),
    test::CaseName());

TEST(SummaryText, CsvCommentsPrefixEveryLine) {
    RunSummary summary;
    summary.input.logs = {"a.txt"};
    summary.spins = 12;
    summary.judged = hitFigures(3, 4);
    std::ostringstream csv;
    writeText(csv, summary, "# ");
    std::istringstream lines(csv.str());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_EQ(line.rfind("# ", 0), 0u) << line;
    }
    EXPECT_GT(count, 10);
}

// The command line says a chance in the words the companion uses, from a shared table.
TEST(SummaryText, LosingRunChanceInTheSharedWords) {
    for (const test::ChanceText& c : test::kChanceTexts) {
        RunSummary summary;
        summary.input.randomSpins = 100;
        summary.spins = 100;
        summary.judged = hitFigures(20, 50);
        summary.longestMissRun = 4;
        summary.longestMissRunChance = c.chance;
        std::ostringstream text;
        writeText(text, summary);
        const std::string line =
            "  chance gives:      at least this long in 50 bets on a fair wheel: " +
            std::string(c.text) + "\n";
        EXPECT_NE(text.str().find(line), std::string::npos) << c.chance << "\n" << text.str();
    }
}

}  // namespace
}  // namespace kelvash
