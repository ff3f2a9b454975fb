/*
 * Checks that saving a spin log either replaces the target file whole or leaves it as it was, and
 * that the save dialog proposes and returns the right name. The writer tests call writeSpinLog on
 * a path in a temporary folder, then compare the file's raw bytes and the folder's entries. The
 * saver tests drive SpinLogSaver through scripted dialogs that stand in for the player. The last
 * tests use real Qt dialogs; where one blocks in its own event loop, answerNextModal must be
 * called beforehand, so that a timer can answer from inside that loop.
 */
#include "spin_log.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QIODevice>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "error_box.h"
#include "fake_services.h"
#include "file_size_cap.h"
#include "save_dialog.h"

namespace kelvash {
namespace {

using test::FileSizeCap;
using test::ScriptedSaveDialog;

using Log = SpinList;

// The file is opened without Text mode, so "\r\n" comes back as the two bytes on disk. A failed
// open is recorded as a test failure and the result is then empty.
QByteArray readAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// An ASSERT that fails here returns from this helper only, and the calling test goes on. The bytes
// are flushed when the QFile goes out of scope, so the file is complete once the call returns.
void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Hidden entries are listed too, so a temporary file left behind under a dotted name would show up
// in the comparisons.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Runs what and returns the message of the KelvashError it throws, or nullopt.
std::optional<std::string> kelvashErrorOf(const std::function<void()>& what) {
    try {
        what();
    } catch (const KelvashError& error) {
        // The text is copied out because the exception is gone after the handler. Exceptions of
        // other types are not caught here and fail the test through GoogleTest.
        return std::string(error.what());
    }
    return std::nullopt;
}

// An earlier file longer than any log below, so that a cut-off replacement would show.
const QByteArray kEarlierFile = "earlier content that is longer than the logs written here\r\n";

struct LogBytes {
    const char* name;
    Log lines;
    QByteArray bytes;
};
// GoogleTest finds PrintTo by argument-dependent lookup and shows the row's name in its messages
// instead of a dump of the struct.
void PrintTo(const LogBytes& c, std::ostream* os) {
    *os << c.name;
}

class SpinLogBytes : public testing::TestWithParam<LogBytes> {};

TEST_P(SpinLogBytes, ReplacesAnEarlierFileWithExactlyTheLines) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("log.txt"));
    writeRaw(path, kEarlierFile);

    writeSpinLog(path, GetParam().lines);

    EXPECT_EQ(readAll(path), GetParam().bytes);
    // The folder must hold the log alone, so a temporary file used on the way may not remain.
    EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("log.txt")});
}

// Each number ends in "\r\n", the last one included: 4 + 3 + 4 bytes make the 11 of "ThreeSpins".
// An empty log gives an empty file, without a lone line end.
INSTANTIATE_TEST_SUITE_P(
    Logs, SpinLogBytes,
    testing::Values(LogBytes{"ThreeSpins", {17, 0, 32}, QByteArray("17\r\n0\r\n32\r\n", 11)},
                    LogBytes{"NoSpins", {}, QByteArray()},
                    LogBytes{"OneSpin", {36}, QByteArray("36\r\n", 4)}),
    test::CaseName());

TEST(SpinLog, CreatesAMissingFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("new.txt"));

    writeSpinLog(path, {5, 12});

    EXPECT_EQ(readAll(path), QByteArray("5\r\n12\r\n"));
}

TEST(SpinLog, SavingAgainHoldsTheWholeLogNotJustTheNewSpins) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("log.txt"));

    writeSpinLog(path, {17});
    // The second call passes the whole list again. A writer that appended would leave 17 in the
    // file twice.
    writeSpinLog(path, {17, 0, 32});

    EXPECT_EQ(readAll(path), QByteArray("17\r\n0\r\n32\r\n"));
}

// The path is made by a function because the temporary folder's name is known only while the test
// runs. Lambdas without captures convert to this pointer type.
struct UncreatablePath {
    const char* name;
    QString (*path)(const QTemporaryDir&);
};
void PrintTo(const UncreatablePath& c, std::ostream* os) {
    *os << c.name;
}

class SpinLogUncreatable : public testing::TestWithParam<UncreatablePath> {};

TEST_P(SpinLogUncreatable, ReportsCannotCreateFileWithThePath) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = GetParam().path(folder);

    const auto message = kelvashErrorOf([&] { writeSpinLog(path, {17, 0}); });

    // An empty optional never equals a string, so this also fails when nothing is thrown.
    EXPECT_EQ(message, "Cannot create file " + path.toStdString());
    // Neither the missing parent folder nor a partial file may have been created.
    EXPECT_TRUE(entries(folder.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SpinLogUncreatable,
    testing::Values(UncreatablePath{"MissingFolder",
                                    [](const QTemporaryDir& d) {
                                        return d.filePath(QStringLiteral("missing/log.txt"));
                                    }},
                    UncreatablePath{"PathIsAFolder",
                                    [](const QTemporaryDir& d) { return d.path(); }}),
    test::CaseName());

Log manySpins(int count) {
    Log spins;
    for (int i = 0; i < count; ++i) {
        // The remainder keeps each spin below kNumberCount, however long the log is.
        spins.push_back(static_cast<std::uint8_t>(i % kNumberCount));
    }
    return spins;
}

// A way writing the log fails part-way: a chunk writer that fails, or a cap on the file's size
// as a full disk would set.
struct WriteFailure {
    // A row sets either failSecondChunk or capBytes, and the test picks the matching overload of
    // writeSpinLog.
    const char* name;
    Log spins;
    // Fails on the second chunk, in its own way, after writing the first; none: the saver's own
    // write, which fails under the cap.
    qint64 (*failSecondChunk)(QIODevice& file, const QByteArray& chunk);
    std::optional<rlim_t> capBytes;  // none: no cap
};
void PrintTo(const WriteFailure& c, std::ostream* os) {
    *os << c.name;
}

class SpinLogWriteFailure : public testing::TestWithParam<WriteFailure> {};

TEST_P(SpinLogWriteFailure, ReportsStreamWriteErrorAndKeepsTheEarlierFile) {
    const WriteFailure& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("log.txt"));
    // The earlier file has to be written before the cap is set, since the cap would stop this
    // write as well.
    writeRaw(path, kEarlierFile);

    int chunks = 0;
    const LogChunkWriter writer = [&](QIODevice& file, const QByteArray& chunk) -> qint64 {
        // The first chunk is really written, so the failure strikes with part of the new log
        // already out. The log must yield at least two chunks for the row's function to be
        // reached.
        return ++chunks < 2 ? file.write(chunk) : c.failSecondChunk(file, chunk);
    };
    std::optional<std::string> message;
    {
        // The cap is held in an optional inside this block, so it is destroyed before the checks
        // below run, and rows without a cap never create one.
        std::optional<FileSizeCap> cap;
        if (c.capBytes) {
            cap.emplace(*c.capBytes);
            // If the limit could not be set, the write would succeed and the later checks would
            // fail for a misleading reason.
            ASSERT_TRUE(cap->applied());
        }
        message = kelvashErrorOf([&] {
            if (c.failSecondChunk != nullptr) {
                writeSpinLog(path, c.spins, writer);
            } else {
                writeSpinLog(path, c.spins);
            }
        });
    }

    EXPECT_EQ(message, "Stream write error");
    if (c.failSecondChunk != nullptr) {
        EXPECT_EQ(chunks, 2);  // nothing is written after the failure
    }
    // The earlier content must survive byte for byte, which rules out truncating or writing the
    // target in place before the new log is complete.
    EXPECT_EQ(readAll(path), kEarlierFile);
    EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("log.txt")});
}

// "ShortWrite" returns a count smaller than the chunk and no error: of 3 bytes it would write 1
// and return 1, so the writer's result has to be compared with the chunk's size. In the capped
// rows, 11 bytes meet a limit of 5, and 20000 spins of at least 3 bytes each need 60000 or more
// against a limit of 20000.
INSTANTIATE_TEST_SUITE_P(
    Ways, SpinLogWriteFailure,
    testing::Values(WriteFailure{"WriteError",
                                 {17, 0, 32},
                                 [](QIODevice&, const QByteArray&) -> qint64 { return -1; },
                                 std::nullopt},
                    // A full disk taking part of a chunk without reporting an error.
                    WriteFailure{"ShortWrite",
                                 {17, 0, 32},
                                 [](QIODevice& file, const QByteArray& chunk) {
                                     return file.write(chunk.left(chunk.size() / 2));
                                 },
                                 std::nullopt},
                    // Fails when the last buffered bytes go out.
                    WriteFailure{"FullDiskAtTheEnd", {17, 0, 32}, nullptr, 5},
                    // A long session fails while lines are still being written.
                    WriteFailure{"FullDiskPartWay", manySpins(20000), nullptr, 20000}),
    test::CaseName());

TEST(SpinLogSaver, CancelAtFirstWritesNothingAndLeavesTheNameEmpty) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The scripted answers are used up one per opening, and nullopt stands for a cancelled dialog.
    ScriptedSaveDialog dialog({std::nullopt});
    SpinLogSaver saver(dialog);

    saver.SaveLogClick(nullptr, SpinList{17});

    EXPECT_EQ(dialog.proposals, std::vector<QString>{QString()});
    EXPECT_TRUE(saver.FileName().isEmpty());
    EXPECT_TRUE(entries(folder.path()).isEmpty());
}

TEST(SpinLogSaver, EachOpeningProposesTheNameLastConfirmed) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = folder.filePath(QStringLiteral("first.txt"));
    const QString second = folder.filePath(QStringLiteral("second.dat"));
    ScriptedSaveDialog dialog({first, std::nullopt, second, std::nullopt});
    SpinLogSaver saver(dialog);

    saver.SaveLogClick(nullptr, SpinList{17});
    EXPECT_EQ(saver.FileName(), first);
    EXPECT_EQ(readAll(first), QByteArray("17\r\n"));

    saver.SaveLogClick(nullptr, SpinList{17, 0});  // cancelled
    EXPECT_EQ(saver.FileName(), first);
    EXPECT_EQ(readAll(first), QByteArray("17\r\n"));

    saver.SaveLogClick(nullptr, SpinList{17, 0, 32});
    EXPECT_EQ(saver.FileName(), second);
    EXPECT_EQ(readAll(second), QByteArray("17\r\n0\r\n32\r\n"));

    saver.SaveLogClick(nullptr, SpinList{17, 0, 32, 1});  // cancelled
    // Four openings propose nothing, first, first and second: a cancel leaves the remembered name
    // alone, and a confirmed name replaces it.
    EXPECT_EQ(dialog.proposals, (std::vector<QString>{QString(), first, first, second}));
    EXPECT_EQ(saver.FileName(), second);
    EXPECT_EQ(readAll(first), QByteArray("17\r\n"));
    EXPECT_EQ(readAll(second), QByteArray("17\r\n0\r\n32\r\n"));
}

// The name has to be stored before the write is tried, because the exception leaves SaveLogClick
// at once. The second opening is cancelled and serves only to record what is proposed.
TEST(SpinLogSaver, AFailedWriteIsThrownAndTheConfirmedNameIsStillProposedNextTime) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString unwritable = folder.filePath(QStringLiteral("missing/log.txt"));
    ScriptedSaveDialog dialog({unwritable, std::nullopt});
    SpinLogSaver saver(dialog);

    const auto message = kelvashErrorOf([&] { saver.SaveLogClick(nullptr, SpinList{17}); });
    saver.SaveLogClick(nullptr, SpinList{17});

    EXPECT_EQ(message, "Cannot create file " + unwritable.toStdString());
    EXPECT_EQ(dialog.proposals, (std::vector<QString>{QString(), unwritable}));
}

TEST(SpinLogSaver, ReadsTheLogOnlyAfterTheDialogHasClosed) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SpinList log{17};
    // A dialog during which one more spin is recorded.
    class RecordingWhileOpen : public SaveDialog {
      public:
        RecordingWhileOpen(SpinList& log, QString path) : log_(log), path_(std::move(path)) {}
        std::optional<QString> run(QWidget*, const QString&) override {
            // This grows the very list that was handed to SaveLogClick. If the saver copied or
            // formatted the log before running the dialog, the 0 would be absent from the file.
            log_.push_back(0);
            return path_;
        }

      private:
        SpinList& log_;
        QString path_;
    } dialog(log, folder.filePath(QStringLiteral("log.txt")));
    SpinLogSaver saver(dialog);

    saver.SaveLogClick(nullptr, log);

    EXPECT_EQ(readAll(folder.filePath(QStringLiteral("log.txt"))), QByteArray("17\r\n0\r\n"));
}

TEST(SaveDialog, IsConfiguredForSavingOneTextFileType) {
    const auto dialog = makeSaveDialog(nullptr, QString());

    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // AnyFile lets the player name a file that does not exist yet.
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(dialog->nameFilters(),
              QStringList{QStringLiteral("Save Log as Notepad file (*.txt)")});
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("txt"));
    EXPECT_TRUE(dialog->isSizeGripEnabled());
    // With this option off, Qt itself asks before an existing file is replaced, which the
    // overwrite test below relies on.
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_FALSE(dialog->testOption(QFileDialog::ReadOnly));
}

struct TypedName {
    const char* name;
    const char* typed;
    const char* saved;
};
void PrintTo(const TypedName& c, std::ostream* os) {
    *os << c.name;
}

class SaveDialogNames : public testing::TestWithParam<TypedName> {};

TEST_P(SaveDialogNames, ProposesTheLastNameAndAddsTxtOnlyWhenNoExtensionIsTyped) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto dialog = makeSaveDialog(nullptr, folder.filePath(QStringLiteral("earlier.txt")));
    ASSERT_EQ(dialog->selectedFiles(), QStringList{folder.filePath(QStringLiteral("earlier.txt"))});

    // Selecting a bare name stands for typing it. It resolves in the folder of the proposed file,
    // so the expected path lies in the same temporary folder.
    dialog->selectFile(QString::fromLatin1(GetParam().typed));

    EXPECT_EQ(dialog->selectedFiles(),
              QStringList{folder.filePath(QString::fromLatin1(GetParam().saved))});
}

// The default suffix is added only to a name without one: "log1" becomes "log1.txt", but
// "log1.dat" stays as typed.
INSTANTIATE_TEST_SUITE_P(Names, SaveDialogNames,
                         testing::Values(TypedName{"NoExtension", "log1", "log1.txt"},
                                         TypedName{"OwnExtension", "log1.dat", "log1.dat"},
                                         TypedName{"TxtExtension", "log1.txt", "log1.txt"}),
                         test::CaseName());

// Calls answer with the next modal widget of type T once the event loop shows one; gives up,
// closing whatever is modal, after a few seconds so that a test cannot hang.
template <class T>
void answerNextModal(std::function<void(T&)> answer) {
    // Timer and counter live on the heap because this function returns before the first tick. The
    // tick that finds the widget, or gives up, releases both.
    auto* timer = new QTimer;
    auto* waited = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        T* wanted = qobject_cast<T*>(modal);
        // The count grows only on ticks without the wanted widget. At 10 ms a tick, the 500th
        // gives up after about five seconds; a modal widget of another type counts as waiting too.
        if (wanted == nullptr && ++*waited < 500) {
            return;
        }
        timer->stop();
        // The timer is deleted later, not here, because this code runs inside its own signal and
        // the connected lambda goes with it. It is stopped first so that an event loop started by
        // the answer cannot bring another tick.
        timer->deleteLater();
        delete waited;
        if (wanted == nullptr) {
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " appeared";
            if (modal != nullptr) {
                // Closing the unexpected modal widget lets the blocked call return, so the test
                // can end with the failure recorded above.
                modal->close();
            }
            return;
        }
        answer(*wanted);
    });
    timer->start(10);
}

struct OverwriteAnswer {
    const char* name;
    QMessageBox::StandardButton button;
    bool accepted;
};
void PrintTo(const OverwriteAnswer& c, std::ostream* os) {
    *os << c.name;
}

class SaveDialogOverwrite : public testing::TestWithParam<OverwriteAnswer> {};

TEST_P(SaveDialogOverwrite, AsksBeforeReplacingAnExistingFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    writeRaw(folder.filePath(QStringLiteral("log1.txt")), kEarlierFile);
    // The proposed name lacks the suffix while the file on disk is "log1.txt", so the question
    // appears only if the existence check uses the completed name.
    const auto dialog = makeSaveDialog(nullptr, folder.filePath(QStringLiteral("log1")));
    QSignalSpy selected(dialog.get(), &QFileDialog::fileSelected);
    bool asked = false;
    // The answer is set up before accept(), which blocks in the message box until a button is
    // clicked.
    answerNextModal<QMessageBox>([&](QMessageBox& box) {
        asked = true;
        box.button(GetParam().button)->click();
    });

    // The player's OK; QFileDialog keeps its override protected.
    static_cast<QDialog&>(*dialog).accept();

    EXPECT_TRUE(asked);
    EXPECT_EQ(dialog->result() == QDialog::Accepted, GetParam().accepted);
    // Declining must leave the dialog unaccepted and emit no fileSelected, so no caller sees a
    // name the player turned down.
    EXPECT_EQ(selected.size(), GetParam().accepted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveDialogOverwrite,
                         testing::Values(OverwriteAnswer{"Replace", QMessageBox::Yes, true},
                                         OverwriteAnswer{"Decline", QMessageBox::No, false}),
                         test::CaseName());

TEST(SaveDialog, RunReturnsTheConfirmedNameOrNothingOnCancel) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // No such file exists, so accepting raises no overwrite question, and the name already ends in
    // ".txt" and comes back unchanged.
    const QString proposed = folder.filePath(QStringLiteral("session.txt"));
    FileSaveDialog dialog;

    answerNextModal<QFileDialog>([](QFileDialog& shown) { static_cast<QDialog&>(shown).accept(); });
    EXPECT_EQ(dialog.run(nullptr, proposed), proposed);

    // An answer serves one dialog only, so the second run needs its own, set up before run()
    // blocks.
    answerNextModal<QFileDialog>([](QFileDialog& shown) { shown.reject(); });
    EXPECT_EQ(dialog.run(nullptr, proposed), std::nullopt);
}

}  // namespace
}  // namespace kelvash
