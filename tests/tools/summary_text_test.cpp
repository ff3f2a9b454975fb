// The summary for people: the sessions' table and the CSV comment form.

#include "summary_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

TEST(SummaryText, CsvCommentsPrefixEveryLine) {
    RunSummary summary;
    summary.input.logs = {"a.txt"};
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
