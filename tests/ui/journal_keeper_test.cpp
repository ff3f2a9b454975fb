// The window with its session journal and record: the journal holds what "Log  >>" would save,
// the record a row for each of those spins, undone spins left out of both, and files that cannot
// be written never disturb play.

#include <QApplication>
#include <QContextMenuEvent>
#include <QDBusConnection>
#include <QFile>
#include <QMenu>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fake_services.h"
#include "journal_keeper.h"
#include "journal_test_support.h"
#include "kelvash_window.h"
#include "session_record_line.h"
#include "spin_log.h"
#include "spin_log_line.h"
#include "virtual_scheduler.h"

namespace kelvash {
namespace {

using test::RecordingErrorBox;
using test::ScriptedSaveDialog;

long lineCount(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The numbers of a record's rows, in order; {255} for a file that is not a record.
SpinList numbersIn(const QByteArray& record) {
    QList<QByteArray> rows = record.split('\n');
    if (rows.isEmpty() || rows.takeFirst() != "time,number,bet,result,stake,bankroll,table" ||
        !rows.endsWith("")) {
        return {255};
    }
    rows.removeLast();
    SpinList numbers;
    for (const QByteArray& row : rows) {
        numbers.push_back(static_cast<std::uint8_t>(row.split(',').value(1).toUInt()));
    }
    return numbers;
}

// Gives the table dialog's answers in turn; none left is a cancel.
class ScriptedTableDialog : public TableDialog {
  public:
    std::optional<QString> run(QWidget* /*parent*/, const QString& current) override {
        shown.push_back(current);
        if (answers.empty()) {
            return std::nullopt;
        }
        std::optional<QString> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    std::vector<std::optional<QString>> answers;
    std::vector<QString> shown;  // the name each run started from
};

// A window in virtual time whose session is journalled into `folder`.
class JournalledWindow {
  public:
    explicit JournalledWindow(const std::filesystem::path& folder)
        : journal(folder, 1'765'000'000, warnings),
          window(WindowServices{
              &scheduler, &scheduler, &errorBox, &dialog, {}, &journal, &tableDialog}) {
        scheduler.setSink(&window);
    }

    // Clicks each tile and lets its run end.
    void spin(const std::vector<int>& numbers) {
        for (int n : numbers) {
            QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("Num_%1").arg(n)),
                              Qt::LeftButton);
            while (calculationRunning(scheduler)) {
                scheduler.step();
            }
        }
    }
    std::ostringstream warnings;
    JournalKeeper journal;
    VirtualScheduler scheduler;
    RecordingErrorBox errorBox;
    ScriptedSaveDialog dialog;
    ScriptedTableDialog tableDialog;
    TKelvash_3 window;
};

// Chooses the menu's line that starts with `line`, and gives its text.
QString chooseFromMenu(TKelvash_3& window, const QString& line) {
    QString text;
    QTimer::singleShot(0, [&text, &line] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(line)) {
                text = action->text();
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                            window.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&window, &event);
    return text;
}

QByteArray logOf(const SpinList& spins) {
    std::string log;
    for (const int spin : spins) {
        log += spinLogLine(spin);
    }
    return QByteArray::fromStdString(log);
}

const std::vector<int> kSpins{17, 0, 32, 5, 36, 19, 2, 11, 0, 24};

TEST(JournalKeeper, JournalIsTheSavedLogByteForByte) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    JournalledWindow rig(folder.filePath(QStringLiteral("sessions")).toStdString());
    EXPECT_TRUE(rig.journal.path().empty()) << "no spin, no file";
    rig.spin(kSpins);
    const QString savedPath = folder.filePath(QStringLiteral("saved.txt"));
    rig.dialog.answers.emplace_back(savedPath);
    rig.window.SaveLogClick();

    const QByteArray saved = readAll(savedPath);
    ASSERT_EQ(saved.count('\n'), static_cast<qsizetype>(kSpins.size()));
    EXPECT_EQ(readAll(QString::fromStdString(rig.journal.path().string())), saved);
    // Beside it, its record: the header and a row a spin.
    EXPECT_EQ(rig.journal.recordPath(), recordPathFor(rig.journal.path()));
    EXPECT_EQ(numbersIn(readAll(QString::fromStdString(rig.journal.recordPath().string()))),
              SpinList(kSpins.begin(), kSpins.end()));
    EXPECT_TRUE(rig.window.journalState().endsWith(
        QString::fromStdString(rig.journal.recordPath().filename().string())))
        << rig.window.journalState().toStdString();
    EXPECT_TRUE(rig.warnings.str().empty());
    EXPECT_TRUE(rig.errorBox.messages.empty());
}

// The menu names the table; the rows played from then on carry it, and the menu shows it.
TEST(JournalKeeper, TheMenuNamesTheTableTheRecordKeeps) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    JournalledWindow rig(folder.filePath(QStringLiteral("sessions")).toStdString());
    rig.window.show();
    rig.spin({17});
    rig.tableDialog.answers = {QStringLiteral("Salon 2"), std::nullopt};
    EXPECT_EQ(chooseFromMenu(rig.window, QStringLiteral("Name the table")),
              QStringLiteral("Name the table\u2026"));
    EXPECT_EQ(rig.journal.table(), "Salon 2");
    rig.spin({4});
    EXPECT_EQ(chooseFromMenu(rig.window, QStringLiteral("Table: ")),
              QStringLiteral("Table: Salon 2\u2026"));
    EXPECT_EQ(rig.tableDialog.shown, (std::vector<QString>{QString(), QStringLiteral("Salon 2")}));
    EXPECT_EQ(rig.journal.table(), "Salon 2") << "a cancel leaves it";
    QList<QByteArray> rows =
        readAll(QString::fromStdString(rig.journal.recordPath().string())).split('\n');
    ASSERT_EQ(rows.size(), 4);  // the header, two rows and the end
    EXPECT_TRUE(rows[1].endsWith(",")) << rows[1].toStdString() << ": before it was named";
    EXPECT_TRUE(rows[2].endsWith(",Salon 2")) << rows[2].toStdString();
}

// "Log  >>" saved over the session's own journal or record: the session goes on being kept at
// both names, every spin of it, the record put back as soon as the folder is seen to change.
TEST(JournalKeeper, ALogSavedOverTheSessionsOwnFilesLeavesEverySpinKept) {
    for (const bool overRecord : {false, true}) {
        SCOPED_TRACE(overRecord ? "over the record" : "over the journal");
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        JournalledWindow rig(folder.filePath(QStringLiteral("sessions")).toStdString());
        rig.spin({1, 2, 3});
        const QString journal = QString::fromStdString(rig.journal.path().string());
        const QString record = QString::fromStdString(rig.journal.recordPath().string());
        rig.dialog.answers.emplace_back(overRecord ? record : journal);
        rig.window.SaveLogClick();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return numbersIn(readAll(record)) == SpinList{1, 2, 3};
        })) << readAll(record).toStdString();

        rig.spin({4, 5, 6});
        EXPECT_EQ(readAll(journal), logOf({1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(numbersIn(readAll(record)), (SpinList{1, 2, 3, 4, 5, 6}));
        EXPECT_TRUE(rig.window.journalState().startsWith(QStringLiteral("kept in ")));
        EXPECT_TRUE(rig.errorBox.messages.empty());
    }
}

// The summaries of the journal's notes shown beside the window, where there is no notification
// service to take them.
QStringList shownNotes() {
    QStringList summaries;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("JournalNote") && widget->isVisible()) {
            summaries << widget->accessibleName();
        }
    }
    return summaries;
}

// A folder that cannot be made, or a disk that fills: one warning, the window plays on, and the
// journal holds whole lines only.
TEST(JournalKeeper, FaultsNeverDisturbPlay) {
    const test::ScratchFolder folder;
    {
        const test::UnmakeableFolder sessions(folder.root(), "file");
        JournalledWindow rig(sessions.path());
        rig.spin(kSpins);
        EXPECT_EQ(rig.window.engine().state().NumbersList2.size(), kSpins.size());
        EXPECT_EQ(lineCount(rig.warnings.str()), 1) << rig.warnings.str();
        EXPECT_NE(rig.warnings.str().find("file/sessions"), std::string::npos);
        EXPECT_TRUE(rig.errorBox.messages.empty());
        // The player is told once, without a modal box, and the state says why.
        EXPECT_TRUE(rig.window.journalState().startsWith(
            QStringLiteral("not kept: cannot make session journal folder")))
            << rig.window.journalState().toStdString();
        if (!QDBusConnection::sessionBus().isConnected()) {
            EXPECT_EQ(shownNotes().size(), 1) << "a note beside the window, once";
        }
    }
    {
        JournalledWindow rig(folder.root() / "sessions");
        rig.spin({17, 0});  // "17\r\n0\r\n": 7 bytes before the disk fills
        const QString record = QString::fromStdString(rig.journal.recordPath().string());
        const QByteArray rows = readAll(record);
        {
            const test::FileSizeCap cap(9);
            ASSERT_TRUE(cap.applied());
            rig.spin({32, 5});
            EXPECT_EQ(rig.window.engine().state().NumbersList2.size(), 4u);
            EXPECT_EQ(readAll(QString::fromStdString(rig.journal.path().string())),
                      QByteArray("17\r\n0\r\n"));
            EXPECT_EQ(readAll(record), rows) << "whole rows only";
        }
        // One warning for each file, each naming it; the player is told once.
        EXPECT_EQ(lineCount(rig.warnings.str()), 2) << rig.warnings.str();
        EXPECT_NE(rig.warnings.str().find(record.toStdString()), std::string::npos);
        EXPECT_TRUE(rig.errorBox.messages.empty());
        rig.spin({8});
        EXPECT_EQ(numbersIn(readAll(record)), (SpinList{17, 0, 32, 5, 8}));
        // Its recovery is told as its failure was, once.
        if (!QDBusConnection::sessionBus().isConnected()) {
            EXPECT_EQ(shownNotes().count(QStringLiteral("Kelvash: the spins are kept again")), 1);
            rig.spin({9});
            EXPECT_EQ(shownNotes().size(), 1) << "told once";
        }
    }
}

// A folder's name is bytes, which need not be text: the journal and its record land in exactly
// the folder given, and the player reads its name with what is not text replaced.
TEST(JournalKeeper, InAFolderWhoseNameIsNotText) {
    const test::ScratchFolder scratch;
    const std::filesystem::path folder = scratch.root() / "sessions\xFF";
    JournalledWindow rig(folder);
    EXPECT_TRUE(rig.window.journalState().contains(QStringLiteral("sessions\uFFFD from the first")))
        << rig.window.journalState().toStdString();
    rig.spin({17, 0});
    EXPECT_EQ(rig.journal.path().parent_path(), folder);
    EXPECT_EQ(rig.journal.recordPath().parent_path(), folder);
    std::ifstream journal(rig.journal.path(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(journal), {}), "17\r\n0\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.root()), {}), 1)
        << "no other folder made";
    EXPECT_TRUE(rig.warnings.str().empty()) << rig.warnings.str();
}

// The engine tells the keeper of each spin recorded, undone and redone: after each of a random
// mix of them the journal holds the session's spins, and "Log  >>" saves the same bytes.
TEST(JournalKeeper, FollowsEveryUndoAndRedo) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::ostringstream warnings;
    JournalKeeper journal(folder.filePath(QStringLiteral("sessions")).toStdString(), 1'765'000'000,
                          warnings);
    NullWindow window;
    VirtualScheduler scheduler;
    SpinEngine engine(window, scheduler, scheduler);
    scheduler.setSink(&engine);
    journal.follow(engine);
    std::mt19937 random(5'150u);
    int undos = 0;
    int redos = 0;
    for (int step = 0; step < 200; ++step) {
        const int pick = std::uniform_int_distribution(0, 9)(random);
        if (pick < 5) {
            engine.clickTile(std::uniform_int_distribution(0, kMaxNumber)(random));
        } else if (pick < 8) {
            undos += engine.undo() ? 1 : 0;
        } else {
            redos += engine.redo() ? 1 : 0;
        }
        while (!engine.boardUnlocked()) {
            scheduler.step();
        }
        if (!journal.path().empty()) {
            ASSERT_EQ(readAll(QString::fromStdString(journal.path().string())),
                      logOf(engine.state().NumbersList2))
                << "step " << step;
            ASSERT_EQ(numbersIn(readAll(QString::fromStdString(journal.recordPath().string()))),
                      engine.state().NumbersList2)
                << "step " << step;
        }
    }
    EXPECT_GT(undos, 20);
    EXPECT_GT(redos, 5);

    ScriptedSaveDialog dialog;
    const QString savedPath = folder.filePath(QStringLiteral("saved.txt"));
    dialog.answers.emplace_back(savedPath);
    SpinLogSaver(dialog).SaveLogClick(nullptr, engine.state().NumbersList2);
    EXPECT_EQ(readAll(savedPath), readAll(QString::fromStdString(journal.path().string())));
    EXPECT_TRUE(warnings.str().empty()) << warnings.str();
}

// The right-click menu stays narrow whatever the journal's folder is called, shows its whole
// name in the line's tooltip, and offers to open the folder only once it exists; a folder that
// cannot be opened (no program here opens folders) is told beside the window.
TEST(JournalKeeper, MenuLinesStayNarrowAndTheFolderOpensOnceItExists) {
    const test::ScratchFolder root;
    const std::filesystem::path folder = root.root() / std::string(120, 'j') / "sessions";
    JournalledWindow rig(folder);
    rig.window.show();

    struct Seen {
        int width = 0;
        bool folderEnabled = false;
        QString folderText;
        QString journalTip;
    };
    // Opens the menu, notes what it shows, and chooses the folder's line when `choose`.
    const auto openMenu = [&rig](bool choose) {
        Seen seen;
        QTimer::singleShot(0, [&seen, choose] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            seen.width = menu->width();
            QAction* folderLine = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->text().startsWith(QStringLiteral("Open the journal folder"))) {
                    folderLine = action;
                    seen.folderEnabled = action->isEnabled();
                    seen.folderText = action->text();
                } else if (action->text().startsWith(QStringLiteral("Journal: "))) {
                    seen.journalTip = action->toolTip();
                }
            }
            if (choose && folderLine != nullptr) {
                menu->setActiveAction(folderLine);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                rig.window.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(&rig.window, &event);
        return seen;
    };
    constexpr int kNarrow = 480;
    const Seen before = openMenu(false);
    EXPECT_FALSE(before.folderEnabled);
    EXPECT_EQ(before.folderText,
              QStringLiteral("Open the journal folder (made at the first spin)"));
    EXPECT_LT(before.width, kNarrow);
    EXPECT_TRUE(before.journalTip.contains(QString::fromStdString(folder.string())))
        << before.journalTip.toStdString();

    rig.spin({5});
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    const Seen after = openMenu(true);
    EXPECT_TRUE(after.folderEnabled);
    EXPECT_EQ(after.folderText, QStringLiteral("Open the journal folder"));
    EXPECT_LT(after.width, kNarrow);
    EXPECT_TRUE(after.journalTip.contains(QString::fromStdString(rig.journal.path().string())))
        << after.journalTip.toStdString();
    // The test platform opens no folder: the player is told, not only the error stream.
    EXPECT_EQ(shownNotes(),
              QStringList{QStringLiteral("Kelvash: the journal folder cannot be opened")});
}

}  // namespace
}  // namespace kelvash
