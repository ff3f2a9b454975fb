// The session an engine plays, in its journal and its record: the rows of a short session worked
// out by hand, through undo and redo, and through a killed process.

#include "session_recorder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "journal_test_support.h"
#include "spin_engine.h"
#include "virtual_scheduler.h"
#include "window.h"

namespace kelvash {
namespace {

using test::entries;
using test::killedAfter;
using test::Names;
using test::readAll;
using test::ScopedTimeZone;
using test::ScratchFolder;
namespace fs = std::filesystem;

// 2026-12-15 21:04:33 UTC.
constexpr std::time_t kStart = 1797368673;
constexpr std::uint32_t kAt = 1797368673;
constexpr char kHeader[] = "time,number,bet,result,stake,bankroll,table\n";

// A session in virtual time whose spins a recorder keeps in a folder.
class RecordedSession {
  public:
    RecordedSession(const fs::path& folder, std::ostream& warnings)
        : recorder(folder, kStart, warnings) {
        scheduler.setSink(&engine);
        recorder.follow(engine);
    }

    // At `at` on the clock, a click on `number`'s tile; and, when `again`, a second click on it
    // while the run the first started is going. Then the runs go to their end.
    void spin(std::uint32_t at, int number, bool again = false) {
        scheduler.setClock(at);
        engine.clickTile(number);
        if (again) {
            EXPECT_FALSE(engine.boardUnlocked());
            engine.clickTile(number);
        }
        while (!engine.boardUnlocked()) {
            scheduler.step();
        }
    }

    NullWindow window;
    VirtualScheduler scheduler;
    SpinEngine engine{window, scheduler, scheduler};
    SessionRecorder recorder;
};

// Mode2 first: its warm-up, under seven spins, lights no bet and judges none. Then Mode1 with the
// Safe Level at 0: every click is judged and Timer1 lights Red, until the slider raises the
// level and the clicks wait on Timer3, which lights nothing.
void playFixedSession(RecordedSession& session) {
    session.spin(kAt, 17, true);  // the second click, during the warm-up run, records nothing
    session.spin(kAt + 17, 4);
    session.engine.clickMode1();
    session.spin(kAt + 29, 0);  // judged, but no bet was lit
    session.spin(kAt + 47, 32);
    session.spin(kAt + 68, 11);
    session.engine.sliderMoved();
    session.spin(kAt + 92, 9, true);  // judged again by the second click, not recorded again
    session.spin(kAt + 117, 26);
}

// Worked out by hand: 32 and 9 are red, 11 black.
const std::vector<std::string> kFixedRows{
    "2026-12-15 21:04:33,17,none,,,,\n",    "2026-12-15 21:04:50,4,none,,,,\n",
    "2026-12-15 21:05:02,0,none,,,,\n",     "2026-12-15 21:05:20,32,Red,won,,,\n",
    "2026-12-15 21:05:41,11,Red,lost,,,\n", "2026-12-15 21:06:05,9,Red,won,,,\n",
    "2026-12-15 21:06:30,26,none,,,,\n",
};
const std::vector<std::string> kFixedLines{"17\r\n", "4\r\n", "0\r\n", "32\r\n",
                                           "11\r\n", "9\r\n", "26\r\n"};

// The header and the first `count` rows.
std::string recordOf(std::size_t count) {
    std::string bytes = kHeader;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += kFixedRows[i];
    }
    return bytes;
}

std::string journalOf(std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += kFixedLines[i];
    }
    return bytes;
}

TEST(SessionRecorder, EachRowIsTheLitBetAndItsResultAtTheClick) {
    ScratchFolder folder;
    const ScopedTimeZone zone("UTC0");
    std::ostringstream warnings;
    RecordedSession session(folder.root(), warnings);
    EXPECT_EQ(session.recorder.recordPath(), fs::path());

    playFixedSession(session);

    EXPECT_EQ(readAll(session.recorder.recordPath()), recordOf(kFixedRows.size()));
    EXPECT_EQ(readAll(session.recorder.journalPath()), journalOf(kFixedLines.size()));
    EXPECT_EQ(session.recorder.recordPath(), folder.root() / "2026-12-15_21-04-33-as-played.csv");
    EXPECT_TRUE(session.recorder.health().keeping);
    EXPECT_EQ(warnings.str(), "");
}

// Each row is in the file the moment its click is done: a crash loses none.
TEST(SessionRecorder, EveryRowSurvivesSigkillOfTheProcess) {
    ScratchFolder folder;
    const ScopedTimeZone zone("UTC0");

    ASSERT_TRUE(killedAfter([&] {
        static std::ostringstream warnings;
        // Never destroyed: the process dies with the files open.
        auto* session = new RecordedSession(folder.root(), warnings);
        playFixedSession(*session);
    }));

    EXPECT_EQ(entries(folder.root()),
              (Names{"2026-12-15_21-04-33-as-played.csv", "2026-12-15_21-04-33.txt"}));
    EXPECT_EQ(readAll(folder.root() / "2026-12-15_21-04-33-as-played.csv"),
              recordOf(kFixedRows.size()));
    EXPECT_EQ(readAll(folder.root() / "2026-12-15_21-04-33.txt"), journalOf(kFixedLines.size()));
}

// The fixed session played to its end in UTC, its files in a folder of their own.
class PlayedSession : public testing::Test {
  protected:
    void SetUp() override { playFixedSession(session); }

    ScratchFolder folder;
    const ScopedTimeZone zone{"UTC0"};
    std::ostringstream warnings;
    RecordedSession session{folder.root(), warnings};
};

// An undo takes the row off at once; a redo puts back the same row, time and result included,
// however late it comes; a new spin after an undo is a row of its own.
TEST_F(PlayedSession, UndoAndRedoLeaveExactlyTheSessionsRows) {
    const fs::path record = session.recorder.recordPath();
    const fs::path journal = session.recorder.journalPath();

    ASSERT_TRUE(session.engine.undo());
    EXPECT_EQ(readAll(record), recordOf(6));
    ASSERT_TRUE(session.engine.undo());
    EXPECT_EQ(readAll(record), recordOf(5));
    EXPECT_EQ(readAll(journal), journalOf(5));

    session.scheduler.setClock(kAt + 600);
    ASSERT_TRUE(session.engine.redo());
    EXPECT_EQ(readAll(record), recordOf(6));
    ASSERT_TRUE(session.engine.redo());
    EXPECT_EQ(readAll(record), recordOf(7));
    EXPECT_EQ(readAll(journal), journalOf(7));

    ASSERT_TRUE(session.engine.undo());
    session.spin(kAt + 627, 5);  // after 9's wait on Timer3, no bet is lit
    EXPECT_FALSE(session.engine.canRedo());
    EXPECT_EQ(readAll(record), recordOf(6) + "2026-12-15 21:15:00,5,none,,,,\n");
    EXPECT_EQ(readAll(journal), journalOf(6) + "5\r\n");

    // Back to the start: a session without spins has no files.
    while (session.engine.undo()) {
    }
    EXPECT_EQ(entries(folder.root()), Names{});
    ASSERT_TRUE(session.engine.redo());
    EXPECT_EQ(readAll(record), recordOf(1));
    EXPECT_EQ(readAll(journal), journalOf(1));
    EXPECT_EQ(warnings.str(), "");
}

// The click's local time is fixed at the click: after a change of zone (travel, daylight
// saving) an undo still takes its row off and a redo puts the same row back, once.
TEST_F(PlayedSession, UndoAndRedoAfterAChangeOfZoneKeepTheRowsAsWritten) {
    const fs::path record = session.recorder.recordPath();

    const ScopedTimeZone travelled("KLV-2");
    ASSERT_TRUE(session.engine.undo());
    ASSERT_TRUE(session.engine.undo());
    EXPECT_EQ(readAll(record), recordOf(5));
    ASSERT_TRUE(session.engine.redo());
    ASSERT_TRUE(session.engine.redo());
    EXPECT_EQ(readAll(record), recordOf(kFixedRows.size()));
    EXPECT_EQ(warnings.str(), "");
}

// The fixed session with 5 chips on each bet the window judged and none on the others, from 100,
// at a named table: worked out by hand from the rows above.
const std::vector<std::string> kStakedRows{
    "2026-12-15 21:04:33,17,none,,0,100,Salon 2\n",
    "2026-12-15 21:04:50,4,none,,0,100,Salon 2\n",
    "2026-12-15 21:05:02,0,none,,0,100,Salon 2\n",
    "2026-12-15 21:05:20,32,Red,won,5,105,Salon 2\n",
    "2026-12-15 21:05:41,11,Red,lost,5,100,Salon 2\n",
    "2026-12-15 21:06:05,9,Red,won,5,105,Salon 2\n",
    "2026-12-15 21:06:30,26,none,,0,105,Salon 2\n",
};

std::string stakedRecordOf(std::size_t count) {
    std::string bytes = kHeader;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += kStakedRows[i];
    }
    return bytes;
}

class StakedSession : public testing::Test {
  protected:
    void SetUp() override {
        session.engine.setStakeSource([this](const PlayedSpin& spin) -> std::optional<Stake> {
            const std::int64_t amount = spin.won ? 5 : 0;
            bankroll += spin.won.value_or(false) ? amount : -amount;
            return Stake{amount, bankroll};
        });
        EXPECT_EQ(session.recorder.setTable("Salon 2"), std::nullopt);
        playFixedSession(session);
    }

    ScratchFolder folder;
    const ScopedTimeZone zone{"UTC0"};
    std::ostringstream warnings;
    RecordedSession session{folder.root(), warnings};
    std::int64_t bankroll = 100;
};

TEST_F(StakedSession, EachRowCarriesItsStakeAndTheTable) {
    EXPECT_EQ(readAll(session.recorder.recordPath()), stakedRecordOf(kStakedRows.size()));
    EXPECT_EQ(warnings.str(), "");
}

// A name the record cannot keep is refused with its problem, and the table stays as it was.
TEST_F(StakedSession, ARefusedNameLeavesTheTable) {
    EXPECT_EQ(session.recorder.setTable("Salon, 3"),
              "A table's name cannot hold a comma or a double quote.");
    EXPECT_EQ(session.recorder.table(), "Salon 2");
    session.spin(kAt + 700, 5);
    EXPECT_EQ(readAll(session.recorder.recordPath()),
              stakedRecordOf(kStakedRows.size()) + "2026-12-15 21:16:13,5,none,,0,105,Salon 2\n");
}

// Rows written at one table come off on undo as written after the table is renamed; the rows
// played from then on, a redone spin among them, name the new table.
TEST_F(StakedSession, UndoTakesOffTheRowsAsWrittenAfterTheTableChanges) {
    const fs::path record = session.recorder.recordPath();
    EXPECT_EQ(session.recorder.setTable("Salon 3"), std::nullopt);
    ASSERT_TRUE(session.engine.undo());
    ASSERT_TRUE(session.engine.undo());
    EXPECT_EQ(readAll(record), stakedRecordOf(5));
    ASSERT_TRUE(session.engine.redo());
    const std::string salon3 = "2026-12-15 21:06:05,9,Red,won,5,105,Salon 3\n";
    EXPECT_EQ(readAll(record), stakedRecordOf(5) + salon3);

    // Back and forth across both tables, and to no table: each undo finds its row.
    EXPECT_EQ(session.recorder.setTable(""), std::nullopt);
    session.spin(kAt + 700, 5);
    EXPECT_EQ(readAll(record), stakedRecordOf(5) + salon3 + "2026-12-15 21:16:13,5,none,,0,105,\n");
    EXPECT_EQ(session.recorder.setTable("Salon 2"), std::nullopt);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(session.engine.undo());
    }
    EXPECT_EQ(readAll(record), stakedRecordOf(4));
    ASSERT_TRUE(session.engine.redo());
    EXPECT_EQ(readAll(record), stakedRecordOf(5));
    EXPECT_EQ(warnings.str(), "");
}

// A session without a spin leaves neither file.
TEST(SessionRecorder, ASessionWithoutSpinsLeavesNoFile) {
    ScratchFolder folder;
    std::ostringstream warnings;
    {
        RecordedSession session(folder.root() / "sessions", warnings);
        session.engine.clickMode1();
        session.engine.sliderMoved();
        session.scheduler.advance(20'000);
    }
    EXPECT_EQ(entries(folder.root()), Names{});
    EXPECT_EQ(warnings.str(), "");
}

}  // namespace
}  // namespace kelvash
