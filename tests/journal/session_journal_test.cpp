#include "session_journal.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <mutex>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "case_name.h"
#include "journal_test_support.h"
#include "spin_log_line.h"

namespace kelvash {
namespace {

using test::entries;
using test::FileSizeCap;
using test::fullDiskWarning;
using test::killedAfter;
using test::kPatience;
using test::makeFolder;
using test::Names;
using test::putFolderAt;
using test::readAll;
using test::ScopedTimeZone;
using test::ScratchFolder;
using test::UnmakeableFolder;
using test::waitUntil;
using test::writeRaw;

namespace fs = std::filesystem;
using Spins = std::vector<int>;

// 2026-12-15 21:04:33 UTC.
constexpr std::time_t kStart = 1797368673;
constexpr char kStartName[] = "2026-12-15_21-04-33.txt";
constexpr char kStartRecordName[] = "2026-12-15_21-04-33-as-played.csv";

void appendAll(SessionJournal& journal, const Spins& spins) {
    for (const int spin : spins) {
        journal.append(spin);
    }
}

// ---- the journal and the record beside it ----

// A row of the record for a spin; the journal takes rows as whole lines and nothing more.
std::string rowOf(int spin) {
    return "2026-12-15 21:04:33," + std::to_string(spin) + ",none,\n";
}

// The file a test watches: the journal, or the record beside it. A spin writes its journal line,
// then, for the record, its row, as a session does.
struct Kept {
    const char* name;
    bool record;
};
void PrintTo(const Kept& kept, std::ostream* os) {
    *os << kept.name;
}
const Kept kJournalFile{"Journal", false};
const Kept kRecordFile{"Record", true};

void spinAll(SessionJournal& journal, const Kept& kept, const Spins& spins) {
    for (const int spin : spins) {
        journal.append(spin);
        if (kept.record) {
            journal.appendRow(rowOf(spin));
        }
    }
}

// What the watched file holds after `spins`: the record opens with its header.
std::string bytesOf(const Kept& kept, const Spins& spins) {
    std::string bytes = kept.record ? "time,number,bet,result,stake,bankroll,table\n" : "";
    for (const int spin : spins) {
        bytes += kept.record ? rowOf(spin) : spinLogLine(spin);
    }
    return bytes;
}

fs::path pathOf(const SessionJournal& journal, const Kept& kept) {
    return kept.record ? journal.recordPath() : journal.path();
}

// ---- the file's bytes ----

struct BytesCase {
    const char* name;
    Spins spins;
    std::string bytes;
};
void PrintTo(const BytesCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionJournalBytes : public testing::TestWithParam<BytesCase> {};

TEST_P(SessionJournalBytes, EachSpinIsALineInTheFileBeforeAppendReturns) {
    ScratchFolder folder;
    std::ostringstream warnings;
    fs::path written;
    {
        SessionJournal journal(folder.root(), kStart, warnings);
        appendAll(journal, GetParam().spins);
        written = journal.path();
        EXPECT_EQ(readAll(written), GetParam().bytes);
    }

    EXPECT_EQ(readAll(written), GetParam().bytes);
    EXPECT_EQ(entries(folder.root()), Names{written.filename().string()});
    EXPECT_EQ(warnings.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionJournalBytes,
    testing::Values(BytesCase{"ThreeSpins", {17, 0, 32}, std::string("17\r\n0\r\n32\r\n", 11)},
                    BytesCase{"OneSpin", {36}, "36\r\n"},
                    BytesCase{"NumbersOffTheWheelAreLeftOut", {5, 37, -1, 6}, "5\r\n6\r\n"}),
    test::CaseName());

struct NoFileCase {
    const char* name;
    Spins spins;
};
void PrintTo(const NoFileCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionJournalNoFile : public testing::TestWithParam<NoFileCase> {};

TEST_P(SessionJournalNoFile, ASessionWithoutSpinsLeavesNeitherFileNorFolder) {
    ScratchFolder folder;
    std::ostringstream warnings;
    {
        SessionJournal journal(folder.root() / "share" / "sessions", kStart, warnings);
        appendAll(journal, GetParam().spins);
        EXPECT_EQ(journal.path(), fs::path());
    }

    EXPECT_EQ(entries(folder.root()), Names{});
    EXPECT_EQ(warnings.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Sessions, SessionJournalNoFile,
                         testing::Values(NoFileCase{"NoSpin", {}},
                                         NoFileCase{"OnlyNumbersOffTheWheel", {37, -1}}),
                         test::CaseName());

TEST(SessionJournal, MakesTheMissingFoldersAtTheFirstSpin) {
    ScratchFolder folder;
    const fs::path sessions = folder.root() / "share" / "kelvash" / "sessions";
    SessionJournal journal(sessions, kStart);

    journal.append(9);

    EXPECT_EQ(journal.path().parent_path(), sessions);
    EXPECT_EQ(readAll(journal.path()), "9\r\n");
}

// ---- the file's name ----

struct NameCase {
    const char* name;
    const char* timeZone;  // POSIX TZ: "KLV-2" is two hours east of UTC
    std::time_t start;
    const char* fileName;
};
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionJournalName : public testing::TestWithParam<NameCase> {};

TEST_P(SessionJournalName, IsTheSessionStartInLocalTime) {
    ScratchFolder folder;
    const ScopedTimeZone zone(GetParam().timeZone);
    SessionJournal journal(folder.root(), GetParam().start);

    journal.append(1);

    EXPECT_EQ(journal.path(), folder.root() / GetParam().fileName);
    EXPECT_EQ(entries(folder.root()), Names{GetParam().fileName});
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SessionJournalName,
    testing::Values(NameCase{"Utc", "UTC0", kStart, kStartName},
                    // 2026-12-31 23:30:00 UTC is already the new year two hours east.
                    NameCase{"EastOfUtc", "KLV-2", 1798759800, "2027-01-01_01-30-00.txt"},
                    // 2027-01-05 08:07:09 UTC: every field below ten keeps its leading zero.
                    NameCase{"WestOfUtc", "KLV+5", 1799136429, "2027-01-05_03-07-09.txt"}),
    test::CaseName());

struct TakenCase {
    const char* name;
    Names taken;
    const char* fileName;
};
void PrintTo(const TakenCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionJournalTakenName : public testing::TestWithParam<TakenCase> {};

TEST_P(SessionJournalTakenName, TakesTheFirstFreeSuffixAndLeavesTheOthersAlone) {
    ScratchFolder folder;
    const ScopedTimeZone zone("UTC0");
    for (const std::string& taken : GetParam().taken) {
        writeRaw(folder.root() / taken, "earlier " + taken);
    }
    SessionJournal journal(folder.root(), kStart);

    journal.append(4);

    EXPECT_EQ(journal.path(), folder.root() / GetParam().fileName);
    EXPECT_EQ(readAll(journal.path()), "4\r\n");
    for (const std::string& taken : GetParam().taken) {
        EXPECT_EQ(readAll(folder.root() / taken), "earlier " + taken);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SessionJournalTakenName,
    testing::Values(TakenCase{"Taken", {"2026-12-15_21-04-33.txt"}, "2026-12-15_21-04-33-2.txt"},
                    TakenCase{"TwoTaken",
                              {"2026-12-15_21-04-33.txt", "2026-12-15_21-04-33-2.txt"},
                              "2026-12-15_21-04-33-3.txt"},
                    TakenCase{"GapFilled",
                              {"2026-12-15_21-04-33.txt", "2026-12-15_21-04-33-3.txt"},
                              "2026-12-15_21-04-33-2.txt"},
                    TakenCase{"OtherSecondsDoNotCount",
                              {"2026-12-15_21-04-32.txt", "2026-12-15_21-04-34.txt"},
                              "2026-12-15_21-04-33.txt"}),
    test::CaseName());

class SessionJournalSameSecond : public testing::TestWithParam<Kept> {};

// Each record pairs with its own journal, whichever suffix the journal took.
TEST_P(SessionJournalSameSecond, SessionsStartedInTheSameSecondEachGetAFileOfTheirOwn) {
    ScratchFolder folder;
    const ScopedTimeZone zone("UTC0");
    constexpr int kSessions = 8;
    std::latch ready(kSessions);
    std::vector<fs::path> paths(kSessions);
    std::vector<fs::path> records(kSessions);
    std::vector<std::thread> sessions;
    sessions.reserve(kSessions);
    for (int i = 0; i < kSessions; ++i) {
        sessions.emplace_back([&, i] {
            std::ostringstream warnings;
            SessionJournal journal(folder.root(), kStart, warnings);
            ready.arrive_and_wait();  // every session picks its name at the same moment
            spinAll(journal, GetParam(), {i});
            paths[static_cast<std::size_t>(i)] = journal.path();
            records[static_cast<std::size_t>(i)] = journal.recordPath();
            EXPECT_EQ(warnings.str(), "");
        });
    }
    for (std::thread& session : sessions) {
        session.join();
    }

    Names expected{kStartName};
    for (int suffix = 2; suffix <= kSessions; ++suffix) {
        expected.push_back("2026-12-15_21-04-33-" + std::to_string(suffix) + ".txt");
    }
    if (GetParam().record) {
        expected.emplace_back(kStartRecordName);
        for (int suffix = 2; suffix <= kSessions; ++suffix) {
            expected.push_back("2026-12-15_21-04-33-" + std::to_string(suffix) + "-as-played.csv");
        }
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(folder.root()), expected);
    for (int i = 0; i < kSessions; ++i) {
        const fs::path& path = paths[static_cast<std::size_t>(i)];
        const fs::path& record = records[static_cast<std::size_t>(i)];
        EXPECT_EQ(readAll(path), std::to_string(i) + "\r\n");
        if (GetParam().record) {
            EXPECT_EQ(record.parent_path(), path.parent_path());
            EXPECT_EQ(record.filename().string(), path.stem().string() + "-as-played.csv");
            EXPECT_EQ(readAll(record), bytesOf(kRecordFile, {i}));
        } else {
            EXPECT_EQ(record, fs::path()) << "no row, no record";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SessionJournalSameSecond,
                         testing::Values(kJournalFile, kRecordFile), test::CaseName());

// ---- a killed process ----

TEST(SessionJournal, EverySpinSurvivesSigkillOfTheProcess) {
    ScratchFolder folder;

    ASSERT_TRUE(killedAfter([&] {
        std::ostringstream warnings;
        // Never destroyed: the process dies with the journal open.
        auto* journal = new SessionJournal(folder.root(), kStart, warnings);
        appendAll(*journal, {17, 0, 32, 5, 36});
    }));

    const Names files = entries(folder.root());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(readAll(folder.root() / files[0]), std::string("17\r\n0\r\n32\r\n5\r\n36\r\n", 18));
}

// ---- spins taken back ----

std::string logOf(const Spins& spins) {
    std::string log;
    for (const int spin : spins) {
        log += spinLogLine(spin);
    }
    return log;
}

// After each of a random mix of spins, spins taken back and spins put back, the file holds
// exactly the spins still in the session, read while the journal is open.
TEST(SessionJournalRemoveLast, TheFileHoldsTheSessionsSpinsAfterEveryChange) {
    ScratchFolder folder;
    std::ostringstream warnings;
    SessionJournal journal(folder.root(), kStart, warnings);
    std::mt19937 random(7'031u);
    Spins session;
    Spins undone;
    for (int step = 0; step < 600; ++step) {
        const int pick = std::uniform_int_distribution(0, 9)(random);
        if (pick < 5) {
            session.push_back(std::uniform_int_distribution(0, 36)(random));
            undone.clear();
            journal.append(session.back());
        } else if (pick < 8 && !session.empty()) {
            undone.push_back(session.back());
            session.pop_back();
            journal.removeLast(undone.back());
        } else if (!undone.empty()) {
            session.push_back(undone.back());
            undone.pop_back();
            journal.append(session.back());
        }
        if (!journal.path().empty()) {
            ASSERT_EQ(readAll(journal.path()), logOf(session)) << "step " << step;
        }
    }
    EXPECT_EQ(warnings.str(), "");
}

struct RemoveCase {
    const char* name;
    Spins appended;
    Spins removed;  // in order
    std::string bytes;
    bool warned;  // a spin to take back was not the last: the file does not hold the session
};
void PrintTo(const RemoveCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionJournalRemove : public testing::TestWithParam<RemoveCase> {};

// A line is taken off only when it is the journal's last: anything else leaves the file alone,
// and is told, for the file then holds what the session does not.
TEST_P(SessionJournalRemove, TakesOffTheLastLineOnlyWhenItIsThatSpins) {
    ScratchFolder folder;
    std::ostringstream warnings;
    fs::path written;
    {
        SessionJournal journal(folder.root(), kStart, warnings);
        appendAll(journal, GetParam().appended);
        for (const int spin : GetParam().removed) {
            EXPECT_NO_THROW(journal.removeLast(spin));
        }
        written = journal.path();
        if (!written.empty()) {
            EXPECT_EQ(readAll(written), GetParam().bytes);
        }
        // The journal goes on from there.
        journal.append(3);
        written = journal.path();
        EXPECT_EQ(readAll(written), GetParam().bytes + "3\r\n");
        EXPECT_TRUE(journal.health().keeping);
    }
    EXPECT_EQ(readAll(written), GetParam().bytes + "3\r\n");
    const std::string told = warnings.str();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), GetParam().warned ? 1 : 0) << told;
    EXPECT_EQ(told.find("off the end of session journal") != std::string::npos, GetParam().warned)
        << told;
}

INSTANTIATE_TEST_SUITE_P(
    Removals, SessionJournalRemove,
    testing::Values(RemoveCase{"TheLast", {17, 0, 32}, {32}, std::string("17\r\n0\r\n", 7), false},
                    RemoveCase{"EveryOne", {17, 0}, {0, 17}, "", false},
                    RemoveCase{"NothingYet", {}, {5}, "", true},
                    RemoveCase{"MoreThanThereAre", {8}, {8, 8, 8}, "", true},
                    RemoveCase{"AnotherSpin", {17, 0}, {5}, std::string("17\r\n0\r\n", 7), true},
                    // "7\r\n" is the end of "17\r\n" but not its line.
                    RemoveCase{"TheEndOfALongerLine", {17}, {7}, "17\r\n", true},
                    RemoveCase{"TheLastOfAlike", {7, 7}, {7}, "7\r\n", false},
                    RemoveCase{"NumbersOffTheWheel", {5}, {37, -1}, "5\r\n", false}),
    test::CaseName());

// A crash right after removeLast returns finds the file without the line: it is cut at once, not
// left to the session's end.
TEST(SessionJournalRemoveLast, ALineTakenBackIsOutOfTheFileWhenTheProcessIsKilled) {
    ScratchFolder folder;

    ASSERT_TRUE(killedAfter([&] {
        std::ostringstream warnings;
        auto* journal = new SessionJournal(folder.root(), kStart, warnings);
        appendAll(*journal, {17, 0, 32, 5, 36});
        journal->removeLast(36);
        journal->removeLast(5);
        journal->append(9);
        journal->removeLast(9);
    }));

    const Names files = entries(folder.root());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(readAll(folder.root() / files[0]), std::string("17\r\n0\r\n32\r\n", 11));
}

// Lines that wait for a folder that cannot be made are taken back from the waiting ones: once
// the folder can be made, only the spins still in the session go out.
TEST(SessionJournalRemoveLast, TakesBackALineStillWaitingAndWarnsOnce) {
    ScratchFolder folder;
    const UnmakeableFolder sessions(folder.root());
    std::ostringstream warnings;
    const std::string warning = sessions.warning();
    SessionJournal journal(sessions.path(), kStart, warnings);

    EXPECT_NO_THROW(appendAll(journal, {17, 0, 32}));
    EXPECT_NO_THROW(journal.removeLast(32));
    EXPECT_NO_THROW(journal.removeLast(5));  // not the last waiting: kept
    EXPECT_NO_THROW(journal.removeLast(0));
    EXPECT_EQ(journal.path(), fs::path());
    EXPECT_EQ(warnings.str(), warning);

    sessions.takeAway();
    journal.append(4);
    EXPECT_EQ(readAll(journal.path()), "17\r\n4\r\n");
    EXPECT_EQ(warnings.str(), warning);
}

// A full disk leaves part of a waiting line in the file and cuts it; taking that line back and
// writing the next leaves whole lines only.
TEST(SessionJournalRemoveLast, TakesBackALineThatAFullDiskCut) {
    ScratchFolder folder;
    std::ostringstream warnings;
    SessionJournal journal(folder.root(), kStart, warnings);
    appendAll(journal, {17, 0});
    {
        const FileSizeCap cap(10);  // "32\r" fits, "\n" does not
        ASSERT_TRUE(cap.applied());
        journal.append(32);
        journal.removeLast(32);
        EXPECT_EQ(readAll(journal.path()), std::string("17\r\n0\r\n", 7));
    }
    journal.append(5);
    EXPECT_EQ(readAll(journal.path()), std::string("17\r\n0\r\n5\r\n", 10));
    EXPECT_EQ(warnings.str(), fullDiskWarning(journal.path(), /*record=*/false));
}

// ---- faults, in the journal and in the record ----

struct FolderFaultCase {
    const char* name;
    std::optional<int> spinAfterTheFix;  // none: the session ends instead
    Spins kept;
};
void PrintTo(const FolderFaultCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionJournalFolderFault : public testing::TestWithParam<std::tuple<Kept, FolderFaultCase>> {
};

// A folder that cannot be made is one fault, the journal's: the record waits for its journal
// without a word, and both catch up together.
TEST_P(SessionJournalFolderFault, WarnsOnceAndCatchesUpOnceTheFolderCanBeMade) {
    const auto& [kept, fault] = GetParam();
    ScratchFolder folder;
    const UnmakeableFolder unmakeable(folder.root());
    const fs::path& sessions = unmakeable.path();
    std::ostringstream warnings;
    const std::string warning = unmakeable.warning();
    fs::path journalPath;
    {
        SessionJournal journal(sessions, kStart, warnings);

        EXPECT_NO_THROW(spinAll(journal, kept, {17, 0}));
        EXPECT_EQ(warnings.str(), warning);
        EXPECT_EQ(pathOf(journal, kept), fs::path());

        unmakeable.takeAway();
        if (fault.spinAfterTheFix) {
            spinAll(journal, kept, {*fault.spinAfterTheFix});
            EXPECT_EQ(readAll(pathOf(journal, kept)), bytesOf(kept, fault.kept));
        }
        journalPath = journal.path();
    }

    const Names files = entries(sessions);
    ASSERT_EQ(files.size(), kept.record ? 2u : 1u);
    // The record sorts first: '-' before '.'.
    const fs::path made = sessions / files.back();
    EXPECT_TRUE(journalPath.empty() || journalPath == made) << made;
    EXPECT_EQ(readAll(made), bytesOf(kJournalFile, fault.kept));
    if (kept.record) {
        EXPECT_EQ(files.front(), made.stem().string() + "-as-played.csv");
        EXPECT_EQ(readAll(sessions / files.front()), bytesOf(kRecordFile, fault.kept));
    }
    EXPECT_EQ(warnings.str(), warning);
}

INSTANTIATE_TEST_SUITE_P(Recoveries, SessionJournalFolderFault,
                         testing::Combine(testing::Values(kJournalFile, kRecordFile),
                                          testing::Values(
                                              // The waiting spins go out, in order, before the
                                              // new one.
                                              FolderFaultCase{"NextSpin", 32, {17, 0, 32}},
                                              // The session's end makes a last attempt.
                                              FolderFaultCase{
                                                  "SessionEnd", std::nullopt, {17, 0}})),
                         test::CaseName());

struct FullCase {
    const char* name;
    // Where the cap falls, past the file's bytes after 17 and 0: after so many whole lines of
    // 32 and 5, and so many bytes into the next.
    std::size_t wholeLines;
    std::size_t bytesInto;
};
void PrintTo(const FullCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionJournalFull : public testing::TestWithParam<std::tuple<Kept, FullCase>> {};

TEST_P(SessionJournalFull, KeepsWholeLinesOnlyWarnsOnceAndCatchesUp) {
    const auto& [kept, full] = GetParam();
    ScratchFolder folder;
    std::ostringstream warnings;
    SessionJournal journal(folder.root(), kStart, warnings);
    spinAll(journal, kept, {17, 0});
    const std::string warning = fullDiskWarning(pathOf(journal, kept), kept.record);
    const Spins fitting = full.wholeLines == 0 ? Spins{17, 0} : Spins{17, 0, 32};

    {
        // The record's lines are the longer: under a cap on it, the journal has room.
        const FileSizeCap cap(bytesOf(kept, fitting).size() + full.bytesInto);
        ASSERT_TRUE(cap.applied());
        EXPECT_NO_THROW(spinAll(journal, kept, {32, 5}));
        EXPECT_EQ(readAll(pathOf(journal, kept)), bytesOf(kept, fitting));
        EXPECT_EQ(warnings.str(), warning);
    }

    // Room again: the spins that waited go out before the new one.
    spinAll(journal, kept, {8});
    const std::string whole = bytesOf(kept, {17, 0, 32, 5, 8});
    EXPECT_EQ(readAll(pathOf(journal, kept)), whole);
    EXPECT_EQ(readAll(journal.path()), bytesOf(kJournalFile, {17, 0, 32, 5, 8}));
    EXPECT_EQ(warnings.str(), warning);

    // A new fault after that success is reported again; this cap falls inside the line of 9.
    {
        const FileSizeCap cap(whole.size() + 2);
        ASSERT_TRUE(cap.applied());
        spinAll(journal, kept, {9});
        EXPECT_EQ(readAll(pathOf(journal, kept)), whole);
        EXPECT_EQ(warnings.str(), warning + warning);
    }
}

INSTANTIATE_TEST_SUITE_P(Caps, SessionJournalFull,
                         testing::Combine(testing::Values(kJournalFile, kRecordFile),
                                          testing::Values(FullCase{"AtALineEnd", 0, 0},
                                                          // The start of 32's line fits, alone and
                                                          // again at the head of 32's and 5's.
                                                          FullCase{"InsideALine", 0, 3},
                                                          // 32's line fits whole; 5's does not.
                                                          FullCase{"InsideALaterLine", 1, 1})),
                         test::CaseName());

// ---- the record's name ----

struct RecordNameCase {
    const char* name;
    Names taken;
    const char* journalName;
    const char* recordName;  // empty: that name is taken, and a fault
};
void PrintTo(const RecordNameCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionJournalRecordName : public testing::TestWithParam<RecordNameCase> {};

// The record is named after its own journal, and never written over another file: a record of
// that name that is there already is a fault, told once, that the journal's health tells too.
TEST_P(SessionJournalRecordName, PairsWithItsJournalAndNeverTakesAnotherFile) {
    ScratchFolder folder;
    const ScopedTimeZone zone("UTC0");
    for (const std::string& taken : GetParam().taken) {
        writeRaw(folder.root() / taken, "earlier " + taken);
    }
    std::ostringstream warnings;
    std::vector<KeptFileHealth> told;
    SessionJournal journal(folder.root(), kStart, warnings);
    journal.setHealthListener([&](const KeptFileHealth& health) { told.push_back(health); });

    spinAll(journal, kRecordFile, {4, 9});

    EXPECT_EQ(journal.path(), folder.root() / GetParam().journalName);
    EXPECT_EQ(readAll(journal.path()), "4\r\n9\r\n");
    const std::string recordName = GetParam().recordName;
    if (!recordName.empty()) {
        EXPECT_EQ(journal.recordPath(), folder.root() / recordName);
        EXPECT_EQ(readAll(journal.recordPath()), bytesOf(kRecordFile, {4, 9}));
        EXPECT_EQ(warnings.str(), "");
        EXPECT_TRUE(told.empty());
    } else {
        const std::string taken =
            (folder.root() / GetParam().journalName).stem().string() + "-as-played.csv";
        const std::string problem =
            "cannot write session record " + (folder.root() / taken).string() + ": File exists";
        EXPECT_EQ(journal.recordPath(), fs::path());
        EXPECT_EQ(warnings.str(), "kelvash: " + problem + "\n");
        ASSERT_EQ(told.size(), 1u);
        EXPECT_FALSE(told[0].keeping);
        EXPECT_EQ(told[0].problem, problem);
        EXPECT_EQ(journal.health().problem, problem);
    }
    for (const std::string& taken : GetParam().taken) {
        EXPECT_EQ(readAll(folder.root() / taken), "earlier " + taken);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SessionJournalRecordName,
    testing::Values(RecordNameCase{"Free", {}, kStartName, kStartRecordName},
                    RecordNameCase{"JournalTaken",
                                   {kStartName},
                                   "2026-12-15_21-04-33-2.txt",
                                   "2026-12-15_21-04-33-2-as-played.csv"},
                    RecordNameCase{"RecordTaken", {kStartRecordName}, kStartName, ""},
                    RecordNameCase{"RecordOfTheSecondTaken",
                                   {kStartName, "2026-12-15_21-04-33-2-as-played.csv"},
                                   "2026-12-15_21-04-33-2.txt",
                                   ""}),
    test::CaseName());

// ---- the files are the player's ----

struct ModeCase {
    const char* name;
    mode_t umask;
};
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionJournalModes : public testing::TestWithParam<ModeCase> {};

// Folders made for the session, the missing ones above included, are 0700 and its files 0600,
// whatever the umask would have given them.
TEST_P(SessionJournalModes, FoldersMadeAndFilesAreThePlayersAlone) {
    ScratchFolder folder;
    const fs::path share = folder.root() / "share";
    const fs::path sessions = share / "kelvash" / "sessions";
    {
        const test::ScopedUmask mask(GetParam().umask);
        SessionJournal journal(sessions, kStart);
        spinAll(journal, kRecordFile, {4});

        EXPECT_EQ(test::modeOf(journal.path()), 0600u);
        EXPECT_EQ(test::modeOf(journal.recordPath()), 0600u);
        EXPECT_EQ(readAll(journal.recordPath()), bytesOf(kRecordFile, {4}));
    }
    EXPECT_EQ(test::modeOf(share), 0700u);
    EXPECT_EQ(test::modeOf(share / "kelvash"), 0700u);
    EXPECT_EQ(test::modeOf(sessions), 0700u);
}

INSTANTIATE_TEST_SUITE_P(Umasks, SessionJournalModes,
                         testing::Values(ModeCase{"Usual", 022},
                                         // Nothing taken away: others would read everything.
                                         ModeCase{"Open", 0},
                                         // The owner's write taken away too.
                                         ModeCase{"Narrow", 0277}),
                         test::CaseName());

// A folder that is there already, given by the player, keeps the mode its owner chose.
TEST(SessionJournalModes, AFolderThatIsThereIsLeftAsItIs) {
    ScratchFolder folder;
    const fs::path sessions = folder.root() / "sessions";
    ASSERT_TRUE(makeFolder(sessions, 0755));
    const test::ScopedUmask mask(022);
    SessionJournal journal(sessions, kStart);
    spinAll(journal, kRecordFile, {4});

    EXPECT_EQ(test::modeOf(sessions), 0755u);
    EXPECT_EQ(test::modeOf(journal.path()), 0600u);
    EXPECT_EQ(test::modeOf(journal.recordPath()), 0600u);
}

// ---- the background sync ----

// Stands in for the disk sync: counts the syncs, may stall them until released or fail them,
// and otherwise really syncs.
class SyncProbe {
  public:
    KeptFileSync sync(std::chrono::milliseconds minInterval) {
        return KeptFileSync{[this](int fd) { return dataSync(fd); }, minInterval};
    }

    // While stalled, each sync waits until release() (or, should a test go wrong, a while).
    void stall() {
        const std::lock_guard lock(mutex_);
        stalled_ = true;
    }
    void release() {
        {
            const std::lock_guard lock(mutex_);
            stalled_ = false;
        }
        changed_.notify_all();
    }
    bool stalled() const {
        const std::lock_guard lock(mutex_);
        return stalled_;
    }
    bool waitForStarted(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return started_ >= count; });
    }
    std::vector<ino_t> syncedFiles() const {
        const std::lock_guard lock(mutex_);
        return syncedFiles_;
    }

    std::atomic<int> failWith{0};

  private:
    int dataSync(int fd) {
        struct stat status {};
        const bool known = ::fstat(fd, &status) == 0;
        std::unique_lock lock(mutex_);
        ++started_;
        syncedFiles_.push_back(known ? status.st_ino : 0);
        changed_.notify_all();
        if (!changed_.wait_for(lock, kPatience, [&] { return !stalled_; })) {
            stalled_ = false;  // gave up: stalled() tells the test
        }
        lock.unlock();
        const int error = failWith.load();
        return error != 0 ? error : KeptFileSync::fdatasyncFile(fd);
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stalled_ = false;
    int started_ = 0;
    std::vector<ino_t> syncedFiles_;
};

ino_t inodeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

TEST(SessionJournalSync, AppendNeverWaitsForASyncAndWritesDuringOneGetAnother) {
    ScratchFolder folder;
    SyncProbe probe;
    probe.stall();
    SessionJournal journal(folder.root(), kStart, std::cerr,
                           probe.sync(std::chrono::milliseconds(0)));

    journal.append(17);
    ASSERT_TRUE(probe.waitForStarted(1));
    // The sync is stuck on the disk; the player goes on.
    appendAll(journal, {0, 32});
    EXPECT_TRUE(probe.stalled()) << "append waited for the sync";
    EXPECT_EQ(readAll(journal.path()), std::string("17\r\n0\r\n32\r\n", 11));
    EXPECT_EQ(journal.syncCount(), 0u);

    probe.release();
    ASSERT_TRUE(waitUntil([&] { return journal.syncCount() == 2; }));
    // The folder's entry for the new file is synced once, with the file's first sync.
    const ino_t file = inodeOf(journal.path());
    const ino_t sessions = inodeOf(folder.root());
    EXPECT_EQ(probe.syncedFiles(), (std::vector<ino_t>{file, sessions, file}));
}

TEST(SessionJournalSync, TheEndSyncsWhatTheThreadHasNotYet) {
    ScratchFolder folder;
    SyncProbe probe;
    std::size_t syncsBeforeTheEnd = 0;
    {
        // After its first sync the thread rests for an hour: only the end can sync again.
        SessionJournal journal(folder.root(), kStart, std::cerr, probe.sync(std::chrono::hours(1)));
        journal.append(17);
        ASSERT_TRUE(waitUntil([&] { return journal.syncCount() == 1; }));
        journal.append(0);
        syncsBeforeTheEnd = journal.syncCount();
    }

    EXPECT_EQ(syncsBeforeTheEnd, 1u);
    const Names files = entries(folder.root());
    ASSERT_EQ(files.size(), 1u);
    const ino_t file = inodeOf(folder.root() / files[0]);
    const ino_t sessions = inodeOf(folder.root());
    EXPECT_EQ(probe.syncedFiles(), (std::vector<ino_t>{file, sessions, file}));
}

TEST(SessionJournalSync, AFailedSyncIsWarnedOnceAtTheNextSpinAndAgainAfterASuccess) {
    ScratchFolder folder;
    SyncProbe probe;
    std::ostringstream warnings;
    std::string warning;
    {
        SessionJournal journal(folder.root(), kStart, warnings,
                               probe.sync(std::chrono::milliseconds(0)));
        // Waits until the sync of the spin just appended has finished.
        const auto appendAndSync = [&](int spin, std::size_t syncs) {
            journal.append(spin);
            return waitUntil([&] { return journal.syncCount() >= syncs; });
        };
        probe.failWith = EIO;
        ASSERT_TRUE(appendAndSync(17, 1));
        EXPECT_EQ(warnings.str(), "");  // only the caller's thread writes warnings

        ASSERT_TRUE(appendAndSync(0, 2));
        warning = "kelvash: cannot sync session journal " + journal.path().string() +
                  ": Input/output error\n";
        EXPECT_EQ(warnings.str(), warning);

        probe.failWith = 0;
        ASSERT_TRUE(appendAndSync(32, 3));
        EXPECT_EQ(warnings.str(), warning);

        probe.failWith = EIO;
        ASSERT_TRUE(appendAndSync(5, 4));  // reports the success before this failure
        EXPECT_EQ(warnings.str(), warning);
        journal.append(8);
    }

    EXPECT_EQ(warnings.str(), warning + warning);
}

TEST(SessionJournalSync, ALineTakenBackIsSyncedLikeOneWritten) {
    ScratchFolder folder;
    SyncProbe probe;
    std::ostringstream warnings;
    SessionJournal journal(folder.root(), kStart, warnings,
                           probe.sync(std::chrono::milliseconds(0)));
    appendAll(journal, {17, 0});
    ASSERT_TRUE(waitUntil([&] { return journal.syncCount() == 1; }));

    journal.removeLast(0);
    EXPECT_EQ(readAll(journal.path()), "17\r\n");
    ASSERT_TRUE(waitUntil([&] { return journal.syncCount() == 2; }));
    const ino_t file = inodeOf(journal.path());
    const ino_t sessions = inodeOf(folder.root());
    EXPECT_EQ(probe.syncedFiles(), (std::vector<ino_t>{file, sessions, file}));

    journal.removeLast(5);  // not the last line: nothing taken off, nothing to sync
    EXPECT_EQ(journal.syncCount(), 2u);

    // The last line taken back takes the file away: the folder's entry is synced too.
    journal.removeLast(17);
    ASSERT_TRUE(waitUntil([&] { return journal.syncCount() == 3; }));
    EXPECT_EQ(entries(folder.root()), Names{});
    EXPECT_EQ(probe.syncedFiles(), (std::vector<ino_t>{file, sessions, file, file, sessions}));
}

}  // namespace
// What the player is told of the journal's health: each change once, with the fault's words.
TEST(SessionJournalHealth, ToldWhenAFaultStopsItAndWhenItKeepsTheSpinsAgain) {
    ScratchFolder folder;
    const UnmakeableFolder sessions(folder.root());
    std::ostringstream warnings;
    std::vector<KeptFileHealth> told;
    SessionJournal journal(sessions.path(), kStart, warnings);
    journal.setHealthListener([&](const KeptFileHealth& health) {
        told.push_back(health);
        EXPECT_EQ(journal.health().keeping, health.keeping) << "the journal may be asked";
    });
    EXPECT_TRUE(journal.health().keeping);

    appendAll(journal, {17, 0});
    ASSERT_EQ(told.size(), 1u) << "a second failing spin is no news";
    EXPECT_FALSE(told[0].keeping);
    EXPECT_EQ(told[0].problem, sessions.problem());
    EXPECT_FALSE(journal.health().keeping);

    sessions.takeAway();
    journal.append(32);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told[1].keeping);
    EXPECT_EQ(told[1].problem, "");
    journal.removeLast(32);
    EXPECT_EQ(told.size(), 2u);
}

TEST(SessionJournalHealth, ASyncFaultIsToldAtTheNextSpin) {
    ScratchFolder folder;
    SyncProbe probe;
    std::ostringstream warnings;
    std::vector<bool> keeping;
    SessionJournal journal(folder.root(), kStart, warnings,
                           probe.sync(std::chrono::milliseconds(0)));
    journal.setHealthListener(
        [&](const KeptFileHealth& health) { keeping.push_back(health.keeping); });
    // Waits until the sync of the spin just appended has finished.
    const auto appendAndSync = [&](int spin, std::size_t syncs) {
        journal.append(spin);
        return waitUntil([&] { return journal.syncCount() >= syncs; });
    };
    probe.failWith = EIO;
    ASSERT_TRUE(appendAndSync(17, 1));
    EXPECT_TRUE(keeping.empty()) << "the sync thread tells nobody";
    ASSERT_TRUE(appendAndSync(0, 2));
    EXPECT_EQ(keeping, std::vector<bool>{false});
    EXPECT_NE(journal.health().problem.find("Input/output error"), std::string::npos);
    probe.failWith = 0;
    ASSERT_TRUE(appendAndSync(32, 3));  // still tells the failed sync of 0
    journal.append(5);
    EXPECT_EQ(keeping, (std::vector<bool>{false, true}));
}

namespace {

// ---- the file at its name ----

// What may happen to a kept file during a session, behind its back.
struct MishapCase {
    const char* name;
    std::function<void(const fs::path& file)> befall;
    // Where the file written before the mishap ends up, if it is kept somewhere else.
    const char* movedTo;
};
void PrintTo(const MishapCase& c, std::ostream* os) {
    *os << c.name;
}

// A new file with `bytes` moved over `file`, as a careful save does.
void replaceByRename(const fs::path& file, const std::string& bytes) {
    const fs::path fresh = file.parent_path() / "fresh.tmp";
    writeRaw(fresh, bytes);
    fs::rename(fresh, file);
}

const MishapCase kMishaps[] = {
    // "Log  >>" saved over it: the same spins, in a new file.
    {"SavedOverByTheLog", [](const fs::path& file) { replaceByRename(file, "1\r\n2\r\n3\r\n"); },
     nullptr},
    {"Removed", [](const fs::path& file) { fs::remove(file); }, nullptr},
    {"Renamed", [](const fs::path& file) { fs::rename(file, file.parent_path() / "moved.txt"); },
     "moved.txt"},
    // An editor writes the edited text to a new file and moves it to the name.
    {"SavedByAnEditor", [](const fs::path& file) { replaceByRename(file, "edited\n"); }, nullptr},
    // The name given to a link to another file: the link is replaced, its target left alone.
    {"ALinkAtTheName",
     [](const fs::path& file) {
         fs::remove(file);
         fs::create_symlink(file.parent_path() / "elsewhere.txt", file);
     },
     nullptr},
    // Written over in place, as a save does where the folder takes no new file.
    {"EmptiedInPlace", [](const fs::path& file) { fs::resize_file(file, 0); }, nullptr},
    {"GrownInPlace",
     [](const fs::path& file) {
         std::ofstream(file, std::ios::binary | std::ios::app) << "extra\r\n";
     },
     nullptr},
};

class SessionJournalMishap : public testing::TestWithParam<std::tuple<Kept, MishapCase>> {};

// Whatever happened to the file, the next spin leaves every spin of the session at its name,
// even when the process is killed right after: nothing goes on into a file nobody can find.
TEST_P(SessionJournalMishap, TheNextSpinPutsEverySpinBackAtTheName) {
    const auto& [kept, mishap] = GetParam();
    ScratchFolder folder;
    writeRaw(folder.root() / "elsewhere.txt", "left alone\n");
    const fs::path file = folder.root() / (kept.record ? kStartRecordName : kStartName);

    ASSERT_TRUE(killedAfter([&, &kept = kept, &mishap = mishap] {
        static std::ostringstream warnings;
        auto* journal = new SessionJournal(folder.root(), kStart, warnings);
        spinAll(*journal, kept, {1, 2, 3});
        mishap.befall(file);
        spinAll(*journal, kept, {4, 5, 6});
    }));

    EXPECT_EQ(readAll(file), bytesOf(kept, {1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(readAll(folder.root() / "elsewhere.txt"), "left alone\n");
    if (mishap.movedTo != nullptr) {
        EXPECT_EQ(readAll(folder.root() / mishap.movedTo), bytesOf(kept, {1, 2, 3}));
    }
    EXPECT_EQ(test::modeOf(file), 0600u);
}

// The folder watch of the window does not wait for a spin: keepAtNames puts the spins back at
// once, and the journal goes on writing there; a spin taken back is taken from there too.
TEST_P(SessionJournalMishap, KeepAtNamesPutsTheSpinsBackAtOnce) {
    const auto& [kept, mishap] = GetParam();
    ScratchFolder folder;
    const fs::path file = folder.root() / (kept.record ? kStartRecordName : kStartName);
    std::ostringstream warnings;
    SessionJournal journal(folder.root(), kStart, warnings);
    spinAll(journal, kept, {1, 2, 3});
    mishap.befall(file);

    journal.keepAtNames();
    EXPECT_EQ(readAll(file), bytesOf(kept, {1, 2, 3}));
    journal.removeLast(3);
    if (kept.record) {
        journal.removeLastRow(rowOf(3));
    }
    EXPECT_EQ(readAll(file), bytesOf(kept, {1, 2}));
    EXPECT_TRUE(journal.health().keeping);
    journal.keepAtNames();  // nothing to put back: nothing is told
    const std::string told = warnings.str();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
}

INSTANTIATE_TEST_SUITE_P(Mishaps, SessionJournalMishap,
                         testing::Combine(testing::Values(kJournalFile, kRecordFile),
                                          testing::ValuesIn(kMishaps)),
                         test::CaseName());

// Where the lines cannot be put back at the name, the player is told, and they come back there
// once they can.
TEST(SessionJournalMishap, AJournalThatCannotBePutBackIsNotKeptUntilItCanBe) {
    ScratchFolder folder;
    std::ostringstream warnings;
    SessionJournal journal(folder.root(), kStart, warnings);
    appendAll(journal, {1, 2});
    const fs::path file = journal.path();
    putFolderAt(file);

    journal.append(3);
    EXPECT_FALSE(journal.health().keeping);
    EXPECT_NE(journal.health().problem.find(file.string()), std::string::npos);

    fs::remove(file);
    journal.append(4);
    EXPECT_TRUE(journal.health().keeping);
    EXPECT_EQ(readAll(file), "1\r\n2\r\n3\r\n4\r\n");
}

// A session whose every spin was taken back leaves no file, even killed; a spin after that
// makes the files again under the same names.
TEST(SessionJournalMishap, TakingBackEverySpinLeavesNoFile) {
    ScratchFolder folder;
    ASSERT_TRUE(killedAfter([&] {
        static std::ostringstream warnings;
        auto* journal = new SessionJournal(folder.root(), kStart, warnings);
        spinAll(*journal, kRecordFile, {1, 2});
        journal->removeLastRow(rowOf(2));
        journal->removeLast(2);
        journal->removeLastRow(rowOf(1));
        journal->removeLast(1);
    }));
    EXPECT_EQ(entries(folder.root()), Names{});

    std::ostringstream warnings;
    SessionJournal journal(folder.root(), kStart, warnings);
    spinAll(journal, kRecordFile, {1});
    journal.removeLastRow(rowOf(1));
    journal.removeLast(1);
    EXPECT_EQ(journal.path(), fs::path());
    EXPECT_EQ(entries(folder.root()), Names{});
    spinAll(journal, kRecordFile, {7});
    EXPECT_EQ(entries(folder.root()), (Names{kStartRecordName, kStartName}));
    EXPECT_EQ(readAll(journal.path()), bytesOf(kJournalFile, {7}));
    EXPECT_EQ(readAll(journal.recordPath()), bytesOf(kRecordFile, {7}));
    EXPECT_EQ(warnings.str(), "");
}

struct FolderRiskCase {
    const char* name;
    unsigned mode;
    bool anotherOwner;
    bool atRisk;
};
void PrintTo(const FolderRiskCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionJournalFolderRisk : public testing::TestWithParam<FolderRiskCase> {};

// A folder others may write to, or that another owns, is said once to be at risk; the spins
// are kept there all the same.
TEST_P(SessionJournalFolderRisk, IsSaidOnceAndTheSpinsAreKeptAllTheSame) {
    const FolderRiskCase& risk = GetParam();
    if (risk.anotherOwner && ::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a folder to another user";
    }
    ScratchFolder folder;
    const fs::path sessions = folder.root() / "sessions";
    ASSERT_TRUE(makeFolder(sessions, risk.mode));
    if (risk.anotherOwner) {
        ASSERT_EQ(::chown(sessions.c_str(), 65534, 65534), 0);  // nobody
    }
    std::ostringstream warnings;
    std::vector<std::string> told;
    SessionJournal journal(sessions, kStart, warnings);
    journal.setHealthListener([&](const KeptFileHealth& health) { told.push_back(health.risk); });
    spinAll(journal, kRecordFile, {1, 2, 3});

    const std::string said = "other users can rename or replace the files in " + sessions.string();
    EXPECT_EQ(warnings.str(), risk.atRisk ? "kelvash: " + said + "\n" : "");
    EXPECT_EQ(journal.health().risk, risk.atRisk ? said : "");
    EXPECT_EQ(told, risk.atRisk ? std::vector<std::string>{said} : std::vector<std::string>{});
    EXPECT_TRUE(journal.health().keeping);
    EXPECT_EQ(readAll(journal.path()), bytesOf(kJournalFile, {1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(Folders, SessionJournalFolderRisk,
                         testing::Values(FolderRiskCase{"Private", 0700, false, false},
                                         FolderRiskCase{"ReadByAll", 0755, false, false},
                                         FolderRiskCase{"WrittenByTheGroup", 0770, false, true},
                                         FolderRiskCase{"WrittenByAll", 0707, false, true},
                                         FolderRiskCase{"Shared", 01777, false, true},
                                         FolderRiskCase{"AnotherOwner", 0700, true, true}),
                         test::CaseName());

}  // namespace

}  // namespace kelvash
