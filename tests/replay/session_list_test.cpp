// A folder's sessions as a list shows them: each journal with its record, newest first, the
// figures worked out by hand, and a file that cannot be read listed with its problem.

#include "session_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "log_reader.h"
#include "scratch_folder.h"

namespace kelvash {
namespace {

using test::ScratchFolder;

const std::string kHeader = "time,number,bet,result,stake,bankroll,table\n";

class SessionList : public testing::Test {
  protected:
    void SetUp() override {
        // From 100: 10 lost on Odd (90), 20 won on Odd (110), 40 lost on Red at zero (70), 30
        // won on Red (100): 2 won, 2 lost, 100 chips staked, net 0; a sixth spin with no bet.
        folder.write("2026-12-15_17-06-11.txt", "17\r\n4\r\n5\r\n0\r\n32\r\n11\r\n");
        folder.write("2026-12-15_17-06-11-as-played.csv",
                     kHeader +
                         "2026-12-15 17:06:11,17,none,,0,100,Salon 2\n"
                         "2026-12-15 17:06:30,4,Odd,lost,10,90,Salon 2\n"
                         "2026-12-15 17:06:40,5,Odd,won,20,110,Salon 2\n"
                         "2026-12-15 17:06:50,0,Red,lost,40,70,Salon 2\n"
                         "2026-12-15 17:07:00,32,Red,won,30,100,Salon 3\n"
                         "2026-12-15 17:07:10,11,none,,0,100,\n");
        // A journal without a record: its start from its name, its spins its lines.
        folder.write("2026-12-16_10-00-00.txt", "1\r\n2\r\n3\r\n");
        // The same second again, and a record of an earlier version that started later than
        // the journal was named: the record's first row is the start.
        folder.write("2026-12-16_10-00-00-2.txt", "4\r\n5\r\n");
        folder.write("2026-12-16_10-00-00-2-as-played.csv",
                     "time,number,bet,result\n"
                     "2026-12-16 10:00:05,4,Odd,lost\n"
                     "2026-12-16 10:00:09,5,Even,lost\n");
        // A record with a bad row: the journal's spins, and the record's problem.
        folder.write("2026-12-14_08-00-00.txt", "5\r\n");
        folder.write("2026-12-14_08-00-00-as-played.csv",
                     kHeader + "2026-12-14 08:00:00,5,Odd,lost,,,\n");
        // A journal that is no spin log, under a name the window does not give.
        folder.write("notes.txt", "buy chips\n");
        // What is not listed: a record without its journal, and what is below the folder.
        folder.write("2026-12-17_09-00-00-as-played.csv", kHeader);
        std::filesystem::create_directory(folder.root() / "older");
        folder.write("older/2026-12-18_09-00-00.txt", "1\r\n");
    }

    ScratchFolder folder;
};

TEST_F(SessionList, TellsEachSessionNewestFirst) {
    const std::vector<SessionEntry> entries = listSessions(folder.root());
    ASSERT_EQ(entries.size(), 5u);
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const SessionEntry& entry : entries) {
        names.push_back(entry.journal.filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"2026-12-16_10-00-00-2.txt",
                                               "2026-12-16_10-00-00.txt", "2026-12-15_17-06-11.txt",
                                               "2026-12-14_08-00-00.txt", "notes.txt"}));

    const SessionEntry& staked = entries[2];
    EXPECT_EQ(staked.record, folder.root() / "2026-12-15_17-06-11-as-played.csv");
    EXPECT_EQ(staked.start, "2026-12-15 17:06:11");
    EXPECT_EQ(staked.end, "2026-12-15 17:07:10");
    EXPECT_EQ(staked.table, "Salon 3");
    EXPECT_EQ(staked.spins, 6);
    EXPECT_EQ(staked.won, 2);
    EXPECT_EQ(staked.lost, 2);
    EXPECT_EQ(staked.net(), 0);
    ASSERT_TRUE(staked.stakes.has_value());
    EXPECT_EQ(staked.stakes->staked, 100);
    EXPECT_EQ(staked.stakes->net(), 0);
    EXPECT_EQ(staked.problem, "");

    const SessionEntry& earlier = entries[0];
    EXPECT_EQ(earlier.start, "2026-12-16 10:00:05");
    EXPECT_EQ(earlier.end, "2026-12-16 10:00:09");
    EXPECT_EQ(earlier.table, "");
    EXPECT_EQ(earlier.spins, 2);
    EXPECT_EQ(earlier.net(), -2);
    EXPECT_FALSE(earlier.stakes.has_value());

    const SessionEntry& journalOnly = entries[1];
    EXPECT_EQ(journalOnly.record, std::nullopt);
    EXPECT_EQ(journalOnly.start, "2026-12-16 10:00:00");
    EXPECT_EQ(journalOnly.end, "");
    EXPECT_EQ(journalOnly.spins, 3);
    EXPECT_EQ(journalOnly.won + journalOnly.lost, 0);
    EXPECT_EQ(journalOnly.problem, "");
}

TEST_F(SessionList, ListsAFileThatCannotBeReadWithItsProblem) {
    const std::vector<SessionEntry> entries = listSessions(folder.root());
    ASSERT_EQ(entries.size(), 5u);
    const SessionEntry& badRecord = entries[3];
    EXPECT_EQ(badRecord.problem,
              (folder.root() / "2026-12-14_08-00-00-as-played.csv").string() +
                  ":2: the result \"lost\" with the bet Odd on 5; Odd wins on 5");
    EXPECT_EQ(badRecord.start, "2026-12-14 08:00:00");
    EXPECT_EQ(badRecord.spins, 1) << "the journal's spins";
    EXPECT_EQ(badRecord.won + badRecord.lost, 0);

    const SessionEntry& notes = entries[4];
    EXPECT_EQ(notes.start, "");
    EXPECT_EQ(notes.problem.rfind((folder.root() / "notes.txt").string() + ":1: ", 0), 0u)
        << notes.problem;
}

TEST(SessionListOf, AFolderThatCannotBeListedIsRefused) {
    ScratchFolder folder;
    EXPECT_TRUE(listSessions(folder.root()).empty());
    EXPECT_THROW(listSessions(folder.root() / "missing"), LogError);
}

}  // namespace
}  // namespace kelvash
