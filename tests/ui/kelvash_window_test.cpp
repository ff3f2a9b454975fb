// The window through its real widgets, with the engine's timers in virtual time.

#include "kelvash_window.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fake_services.h"
#include "figures_companion.h"
#include "layout.h"
#include "pictures.h"
#include "virtual_scheduler.h"

namespace kelvash {
namespace {

using test::RecordingErrorBox;
using test::ScriptedSaveDialog;

// The window gets pointers to the scheduler, error box and dialog held beside it, so a test can
// move time by hand, read the error messages and script the save dialog. Tests act through widget
// clicks and then read either the widgets or the engine's state.
class WindowTest : public testing::Test {
  protected:
    WindowTest() : window(WindowServices{&scheduler, &scheduler, &errorBox, &dialog}) {
        // The sink can be set only once the window exists, so it follows construction. The window
        // is then shown because isVisible() on a child is false while its parent is hidden.
        scheduler.setSink(&window);
        window.show();
    }

    template <class Control>
    Control* control(const QString& name) {
        // findChild gives null when no child has both this name and this type. EXPECT_NE only
        // records the failure and goes on, so a caller that uses the result unchecked would then
        // follow a null pointer.
        auto* found = window.findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Lets tests pass plain literals; it turns them into a QString and hands over to the overload
    // above.
    template <class Control>
    Control* control(const char* name) {
        return control<Control>(QString::fromLatin1(name));
    }
    // Gives the lit, clickable tile of a number. The unlit one beneath is named Image and the
    // number, and is looked up as a plain QWidget.
    ClickableControl* tile(int n) {
        return control<ClickableControl>(QStringLiteral("Num_%1").arg(n));
    }

    void clickTile(int n) { QTest::mouseClick(tile(n), Qt::LeftButton); }

    // A run counts as going on while at least one of the calculation timers or the recalculation
    // timer is enabled. finishRuns steps time on this answer.
    bool calculating() const {
        for (TimerId id : kCalculationTimers) {
            if (scheduler.isEnabled(id)) {
                return true;
            }
        }
        return scheduler.isEnabled(TimerId::RecalculateTimer);
    }

    // Lets virtual time run until every run has ended.
    void finishRuns() {
        // The guard bounds the loop at 100000 steps, so a run that does not end fails the
        // assertion below instead of hanging the test.
        for (int guard = 0; calculating() && guard < 100000; ++guard) {
            scheduler.step();
        }
        // A failed ASSERT returns from this helper only. The calling test carries on, without the
        // refresh below.
        ASSERT_FALSE(calculating());
        // One more Show_Data period lets the display catch up with the engine, so that labels can
        // be read as soon as this returns.
        scheduler.advance(timerPeriodMs(TimerId::Show_Data));
    }

    // One complete spin: the click and the whole run it starts. Tests that need to look at the
    // board in the middle of a run call clickTile alone.
    void spin(int n) {
        clickTile(n);
        finishRuns();
    }

    // The point is in window coordinates. They match the pixels of the grabbed image only at a
    // device pixel ratio of 1.
    QColor pixelAt(const QPoint& point) { return window.grab().toImage().pixelColor(point); }

    // The order of these members matters. The window holds pointers to the three above it, so it
    // is declared last: built after them and destroyed before them.
    VirtualScheduler scheduler;
    RecordingErrorBox errorBox;
    ScriptedSaveDialog dialog;
    TKelvash_3 window;
};

TEST_F(WindowTest, WindowPropertiesAsLaidOut) {
    EXPECT_EQ(window.windowTitle(), layout::kCaption);
    // Minimum and maximum are the same size, which is what keeps the window from being resized.
    EXPECT_EQ(window.minimumSize(), layout::kClientSize);
    EXPECT_EQ(window.maximumSize(), layout::kClientSize);
    EXPECT_EQ(window.pos(), layout::kWindowPosition);
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(pixelAt({3, 100}), QColor(128, 128, 128));  // the ground left of the board
    // With no child taking focus, a click on a control does not make it the receiver of later key
    // presses.
    for (QWidget* child : window.findChildren<QWidget*>()) {
        EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
    }
}

// Each control stands where the layout that the window is built from puts it.
TEST_F(WindowTest, ControlsAtTheirPlaces) {
    struct Place {
        QString name;
        QRect geometry;
    };
    // The controls with names of their own are listed here; the numbered ones are added by the
    // loops below, so that one check covers them all.
    std::vector<Place> places{
        {QStringLiteral("Image38"), layout::kBanner},
        {QStringLiteral("CGauge1"), layout::kCGauge1},
        {QStringLiteral("Mode1"), layout::kMode1},
        {QStringLiteral("Mode2"), layout::kMode2},
        {QStringLiteral("SaveLog"), layout::kSaveLog},
        {QStringLiteral("Image37"), layout::kBetStrip},
        {QStringLiteral("Current_Num"), layout::kCurrentNum},
        {QStringLiteral("Shape2"), layout::kShape2},
        {QStringLiteral("Label2"), layout::kLabel2},
        {QStringLiteral("Shape1"), layout::kShape1},
        {QStringLiteral("TrackBar1"), layout::kTrackBar1},
        {QStringLiteral("CGauge2"), layout::kCGauge2},
        {QStringLiteral("ReCalculate"), layout::kReCalculate},
        {QStringLiteral("Shape4"), layout::kShape4},
        {QStringLiteral("CatchingRows"), layout::kCatchingRows},
        {QStringLiteral("Shape3"), layout::kShape3},
    };
    // Cells count from 0 but their names from 1: cell 0 is His1, cell 7 is His8.
    for (int cell = 0; cell < static_cast<int>(HistoryStrip::kCells); ++cell) {
        places.push_back({QStringLiteral("His%1").arg(cell + 1), layout::historyCell(cell)});
    }
    // Each number's unlit tile and the lit one over it.
    for (int n = kMinNumber; n <= kMaxNumber; ++n) {
        const QRect tile(TilePosition(n).left, TilePosition(n).top, kTileWidth, kTileHeight);
        places.push_back({QStringLiteral("Image%1").arg(n), tile});
        places.push_back({QStringLiteral("Num_%1").arg(n), tile});
    }
    for (BetCode code = 0; code < kBetCount; ++code) {
        // Only the pointer is passed, so fromLatin1 reads up to the terminating zero; the picture
        // names have to end in one.
        places.push_back({QString::fromLatin1(betPictureName(code).data()),
                          layout::kBetPictures[static_cast<std::size_t>(code)]});
    }
    for (const Place& place : places) {
        auto* widget = control<QWidget>(place.name);
        // Stops the test before the geometry of a null widget is read.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), place.geometry) << place.name.toStdString();
    }
    // The slider's value label is as wide as its text, from its place on.
    EXPECT_EQ(control<QLabel>("Label3")->pos(), layout::kLabel3Place);
    EXPECT_EQ(control<QLabel>("Label3")->height(), layout::kLabel3Height);
    // The state before any click: Mode2 is the chosen mode, while Mode1, the check box and the
    // slider are disabled.
    EXPECT_FALSE(control<QRadioButton>("Mode1")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>("Mode1")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("Mode2")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("CatchingRows")->isEnabled());
    EXPECT_FALSE(control<QSlider>("TrackBar1")->isEnabled());
    EXPECT_EQ(control<QSlider>("TrackBar1")->minimum(), 0);
    EXPECT_EQ(control<QSlider>("TrackBar1")->maximum(), kSafeLevelPositions);
    EXPECT_EQ(control<QLabel>("Label3")->text(), QStringLiteral("0"));
}

// What needs the fonts waits for the first paint: then the window takes its icon, and the
// slider's value label becomes as wide as its text, as it stays.
TEST_F(WindowTest, IconAndValueWidthFollowTheFirstPaint) {
    // Painting comes from Qt's own event loop, not from the virtual scheduler, so this waits in
    // real time, for at most two seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.windowIcon().isNull(); }, 2000));
    const QIcon icon = window.windowIcon();
    for (const int side : {32, 64}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side))) << side;
        // QImage equality also compares the pixel format, so the icon is brought to RGB32 before
        // it is compared with the drawn picture.
        EXPECT_EQ(icon.pixmap(side).toImage().convertToFormat(QImage::Format_RGB32),
                  pictures::icon(side))
            << side;
    }
    auto* label = control<QLabel>("Label3");
    // The two ends of the slider's range. The expected width is worked out from the label's own
    // font, so the check holds whatever font is installed.
    for (const int position : {0, kSafeLevelPositions}) {
        window.showSliderValue(std::to_string(position));
        EXPECT_EQ(label->size(),
                  QSize(label->fontMetrics().horizontalAdvance(QString::number(position)), 13))
            << position;
    }
}

TEST_F(WindowTest, TileClickLocksTheBoardUntilTheRunEnds) {
    clickTile(17);
    EXPECT_EQ(window.engine().state().Current_Num, 17);
    EXPECT_EQ(window.engine().state().NumbersList2, SpinList{17});
    // Of all the tiles from 0 up, only the clicked one stays visible while its run lasts.
    for (int n = 0; n <= kMaxNumber; ++n) {
        EXPECT_EQ(tile(n)->isVisible(), n == 17) << n;
    }
    // The button is looked at after one Timer5 period of virtual time, not straight after the
    // click.
    scheduler.advance(timerPeriodMs(TimerId::Timer5));
    EXPECT_FALSE(control<QWidget>("ReCalculate")->isEnabled());

    // The board shows the unlit tile beneath a hidden one, and the lit one where it is shown.
    const QImage shot = window.grab().toImage();
    // The offset (4, 12) is counted from the tile's top left corner, so the same pair picks the
    // matching pixel in the tile pictures compared below.
    const QPoint centreOf5 = QPoint(TilePosition(5).left, TilePosition(5).top) + QPoint(4, 12);
    const QPoint centreOf17 = QPoint(TilePosition(17).left, TilePosition(17).top) + QPoint(4, 12);
    EXPECT_EQ(shot.pixelColor(centreOf5), pictures::unlitTile().pixelColor(4, 12));
    EXPECT_EQ(shot.pixelColor(centreOf17), pictures::litTile(17).pixelColor(4, 12));

    finishRuns();
    for (int n = 0; n <= kMaxNumber; ++n) {
        EXPECT_TRUE(tile(n)->isVisible()) << n;
    }
    // The end of the run undoes the whole lock: the tiles are back, the button is enabled, and the
    // pixel read as unlit on tile 5 is now the lit one.
    EXPECT_TRUE(control<QWidget>("ReCalculate")->isEnabled());
    EXPECT_EQ(window.grab().toImage().pixelColor(centreOf5),
              pictures::litTile(5).pixelColor(4, 12));
}

TEST_F(WindowTest, ClicksOnlyOnTheLitTile) {
    clickTile(17);
    // A hidden lit tile cannot be clicked; the unlit tile beneath takes no click.
    QTest::mouseClick(control<QWidget>("Image5"), Qt::LeftButton);
    // No virtual time has passed since the first click, so the run of 17 is still open; a click
    // taken from tile 5 would have changed the number or made the list longer.
    EXPECT_EQ(window.engine().state().Current_Num, 17);
    EXPECT_EQ(window.engine().state().NumbersList2.size(), 1u);
}

TEST_F(WindowTest, ClickIsTakenOnReleaseOverThePressedControlOnly) {
    ClickableControl* seven = tile(7);
    // The spy counts the tile's clicked signals apart from what the engine makes of them, so a
    // press that is wrongly taken shows even if the engine ignores it.
    QSignalSpy clicks(seven, &ClickableControl::clicked);
    const QPoint inside(16, 12);
    // An x of -5 lies left of the tile. The release is still sent to the pressed widget, as Qt
    // does while a button is held.
    const QPoint outside(-5, 12);

    QTest::mousePress(seven, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(seven, Qt::LeftButton, {}, outside);  // dragged off: no click
    EXPECT_EQ(clicks.count(), 0);

    QTest::mousePress(seven, Qt::RightButton, {}, inside);
    QTest::mouseRelease(seven, Qt::RightButton, {}, inside);
    EXPECT_EQ(clicks.count(), 0);

    // A double click: press, release, the second press, release. One click.
    QTest::mousePress(seven, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(seven, Qt::LeftButton, {}, inside);
    // Qt reports the second press of a double click as its own event type, so it is built by hand.
    // Tile 7 stays visible after its first click and could take another, yet the count must stay
    // at 1.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(inside),
                       seven->mapToGlobal(QPointF(inside)), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(seven, &second);
    QTest::mouseRelease(seven, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(window.engine().state().NumbersList2, SpinList{7});
}

TEST_F(WindowTest, CurrentNumberShowsInTheBetStrip) {
    auto* label = control<QLabel>("Current_Num");
    scheduler.advance(timerPeriodMs(TimerId::Show_Data));
    // Before the first spin the current number is -1, and the label shows that as empty text.
    EXPECT_EQ(label->text(), QString());
    // Both ends of the range. Zero matters most: it must show as "0" and not be taken for having
    // no number.
    for (int n : {0, 36}) {
        spin(n);
        EXPECT_EQ(label->text(), QString::number(n));
    }
}

TEST_F(WindowTest, HistoryStripShowsTheLastEightOnTheirColours) {
    // Nine spins for eight cells, so the opening 0 falls off the end. The repeated 29 must fill
    // two cells of its own.
    const std::vector<int> spins{0, 36, 10, 29, 29, 1, 2, 3, 4};
    for (int n : spins) {
        spin(n);
    }
    const QImage shot = window.grab().toImage();
    // Newest at the left: His1 holds the ninth spin, His8 the second.
    for (int cell = 0; cell < static_cast<int>(HistoryStrip::kCells); ++cell) {
        // Counts back from the newest spin: cell 0 reads index 9 - 1 - 0 = 8, which is 4, and cell
        // 7 reads index 1, which is 36.
        const int n = spins[spins.size() - 1 - static_cast<std::size_t>(cell)];
        auto* label = control<QLabel>(QStringLiteral("His%1").arg(cell + 1));
        EXPECT_EQ(label->text(), QString::number(n));
        // Zero is picked out first as green; the other numbers are red or black by NumberColour.
        const QColor expected = n == 0                           ? QColor(0, 128, 0)
                                : NumberColour(n) == Colour::Red ? QColor(255, 0, 0)
                                                                 : QColor(0, 0, 0);
        // A corner of the cell, clear of the figures.
        const QRect box = layout::historyCell(cell);
        EXPECT_EQ(shot.pixelColor(box.topLeft() + QPoint(1, 1)), expected) << "His" << cell + 1;
    }
}

// An undo takes back the newest cell; the last shows the spin before the ones still shown.
TEST_F(WindowTest, HistoryStripTakesBackItsNewestCell) {
    const std::vector<int> spins{0, 36, 10, 29, 1, 2, 3, 4, 5};
    for (int n : spins) {
        spin(n);
    }
    // The argument is the number that fills the last cell once the others have moved up. Here it
    // is the opening 0, which had already dropped off the strip.
    window.popHistory(0);
    for (int cell = 0; cell < static_cast<int>(HistoryStrip::kCells); ++cell) {
        // One further back than before the undo: cell 0 reads index 9 - 2 - 0 = 7, which is 4, and
        // cell 7 reads index 0, which is 0.
        const int n = spins[spins.size() - 2 - static_cast<std::size_t>(cell)];
        EXPECT_EQ(control<QLabel>(QStringLiteral("His%1").arg(cell + 1))->text(),
                  QString::number(n));
    }
    const QRect last = layout::historyCell(static_cast<int>(HistoryStrip::kCells) - 1);
    // The refilled cell must take its colour along with its text, so the returning 0 stands on
    // green.
    EXPECT_EQ(window.grab().toImage().pixelColor(last.topLeft() + QPoint(1, 1)), QColor(0, 128, 0));

    // With nullopt there is no older spin to bring back: the cells move up once more, His1 goes
    // from 4 to 3, and His8 is left blank.
    window.popHistory(std::nullopt);
    EXPECT_EQ(control<QLabel>("His1")->text(), QStringLiteral("3"));
    EXPECT_EQ(control<QLabel>("His8")->text(), QString());
}

TEST_F(WindowTest, BettingRunLightsItsPictureOverTheStrip) {
    // Six warm-up spins, then the first judged one starts a betting run.
    for (int n : {1, 2, 3, 4, 5, 6, 7}) {
        spin(n);
    }
    const BetCode bet = window.engine().state().Current_Bet;
    // Checked before use, since the code indexes the table of picture places further down.
    ASSERT_TRUE(isBetCode(bet));
    const QImage shot = window.grab().toImage();
    const QImage picture = pictures::betPicture(bet);
    for (BetCode code = 0; code < kBetCount; ++code) {
        const QWidget* widget = control<QWidget>(QString::fromLatin1(betPictureName(code).data()));
        // Exactly the picture of the current bet is visible; the others stay hidden.
        EXPECT_EQ(widget->isVisible(), code == bet);
    }
    // The middle of the picture, in its own coordinates. Adding the picture's place in the window
    // gives the same pixel in the grab.
    const QPoint inPicture(picture.width() / 2, picture.height() / 2);
    const QPoint place = layout::kBetPictures[static_cast<std::size_t>(bet)].topLeft();
    EXPECT_EQ(shot.pixelColor(place + inPicture), picture.pixelColor(inPicture));
}

TEST_F(WindowTest, GaugesShowTheEngineProgress) {
    clickTile(3);
    // Stops the run partway, 400 ms of virtual time in, so that the gauge is compared with the
    // engine while progress is being made. After the run both are expected back at rest, with the
    // gauge at 0.
    scheduler.advance(400);
    auto* gauge = control<GaugeWidget>("CGauge1");
    EXPECT_EQ(gauge->progress(), window.engine().state().CGauge1Progress);
    finishRuns();
    EXPECT_EQ(gauge->progress(), 0);
}

TEST_F(WindowTest, NoKeyDoesAnything) {
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_1, Qt::Key_Escape, Qt::Key_Tab}) {
        // The keys go to the window itself. Escape is among them because it closes many dialogs,
        // hence the check that the window is still visible.
        QTest::keyClick(&window, key);
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.engine().state().Current_Num, -1);
    EXPECT_TRUE(window.engine().state().NumbersList2.empty());
}

TEST_F(WindowTest, FailedSaveIsShownAndTheWindowGoesOn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    spin(17);
    // The folder does not exist, so creating the file in it fails.
    const QString missing = dir.filePath(QStringLiteral("no-such-folder/log.txt"));
    // The scripted dialog takes its reply from this list, so the path has to be there before
    // SaveLog is clicked.
    dialog.answers.emplace_back(missing);
    QTest::mouseClick(control<QWidget>("SaveLog"), Qt::LeftButton);
    ASSERT_EQ(errorBox.messages.size(), 1u);
    EXPECT_EQ(errorBox.messages[0], QStringLiteral("Cannot create file ") + missing);

    // The player can try again, and the log is all there.
    const QString good = dir.filePath(QStringLiteral("log.txt"));
    dialog.answers.emplace_back(good);
    // A spin after the failed save shows that the board still plays. The second file must then
    // hold both spins, the one before the failure included.
    spin(0);
    QTest::mouseClick(control<QWidget>("SaveLog"), Qt::LeftButton);
    // Still the one message from the first attempt: the second save raised none.
    EXPECT_EQ(errorBox.messages.size(), 1u);
    QFile file(good);
    // Opened without the Text flag, so the line ends are compared byte for byte, carriage returns
    // included.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("17\r\n0\r\n"));
    ASSERT_EQ(dialog.proposals.size(), 2u);
    EXPECT_EQ(dialog.proposals[1], missing);  // the name chosen last is proposed again
}

// The companion says what the lit bet means as the board changes: a warm-up counting down, the
// bet lit after the seventh spin, and a Re-Calculate whose lit bet is left from before.
TEST_F(WindowTest, CompanionSaysWhatTheLitBetMeans) {
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    // Sends the settings to a temporary folder, to keep the test off the user's own. setPath does
    // not affect QSettings objects that already exist, so it comes before the companion is opened.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    window.companion().open();
    const auto said = [this] {
        // Pending events are handled first, so that updates still in the queue reach the figures
        // before the advice is read.
        QCoreApplication::processEvents();
        return window.companion().window()->figure(FiguresWindow::Shown::Advice);
    };
    EXPECT_EQ(said(), QStringLiteral("warm-up: no recommendation for 7 more spins"));
    // Three of the seven warm-up spins, which leaves the 4 expected next.
    for (const int n : {17, 0, 32}) {
        spin(n);
    }
    EXPECT_EQ(said(), QStringLiteral("warm-up: no recommendation for 4 more spins"));
    // The fourth spin, read in the middle of its run. The three after it bring the count to seven.
    clickTile(5);
    EXPECT_TRUE(said().startsWith(QStringLiteral("calculating")));
    finishRuns();
    for (const int n : {12, 19, 33}) {
        spin(n);
    }
    const BetCode lit = window.engine().state().shownBet();
    ASSERT_TRUE(isBetCode(lit));
    const std::string_view caption = betCaption(lit);
    // A string_view need not end in a zero, so its length is passed along. The advice names the
    // bet in capitals.
    const QString name =
        QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())).toUpper();
    EXPECT_EQ(said(), name + QStringLiteral(" is recommended for the next spin"));
    QTest::mouseClick(control<QWidget>("ReCalculate"), Qt::LeftButton);
    finishRuns();
    EXPECT_TRUE(said().startsWith(QStringLiteral("warm-up again: the ") + name +
                                  QStringLiteral(" still lit is left from before")))
        << said().toStdString();
    // Closing changes the remembered open state, so it is done while the settings still point at
    // the temporary folder. The path is put back afterwards for the tests that follow in this
    // process.
    window.companion().close();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

// The table's last results typed into the companion at once reach the board one calculation at
// a time, in the order typed.
TEST_F(WindowTest, CompanionEntersALineOfSpinsInTurn) {
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    window.companion().open();
    FiguresWindow& figures = *window.companion().window();
    auto* entry = figures.findChild<QLineEdit*>(QStringLiteral("SpinEntry"));
    auto* look = figures.findChild<QTimer*>(QStringLiteral("QueueLook"));
    ASSERT_TRUE(entry && look);
    const std::vector<int> line{17, 0, 32, 21, 8, 36, 19, 5, 11};
    QStringList typed;
    // The numbers are joined by spaces into one line, "17 0 32 ...", typed key by key and entered
    // with a single Return.
    for (const int n : line) {
        typed << QString::number(n);
    }
    QTest::keyClicks(entry, typed.join(u' '));
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_TRUE(calculating()) << "the first went to the board at once";
    // The first of the nine numbers is already being calculated, so eight wait.
    EXPECT_EQ(figures.queued().size(), line.size() - 1);
    for (int guard = 0; !figures.queued().empty() && guard < 100; ++guard) {
        finishRuns();
        // The queue is looked at on a real QTimer, which virtual time does not drive. Raising its
        // timeout by hand after each run lets the next number go to the board.
        QMetaObject::invokeMethod(look, "timeout");
    }
    // The queue is empty as soon as the last number has been handed over, while its run may still
    // be going on.
    finishRuns();
    std::vector<int> played;
    for (const PlayedSpin& spin : window.engine().playedSpins()) {
        played.push_back(spin.number);
    }
    EXPECT_EQ(played, line);
    window.companion().close();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

// The companion goes with the board and opens again with it next time; closed on its own, it
// stays closed. Once the board is closed, nothing more is entered, undone or redone from it.
TEST(WindowLifetime, CompanionClosesWithTheBoard) {
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const auto remembersOpen = [] {
        // A key that was not yet written gives an invalid value, which toBool turns into false.
        return keptSettings().value(QStringLiteral("figures/open")).toBool();
    };
    VirtualScheduler scheduler;
    RecordingErrorBox errorBox;
    ScriptedSaveDialog dialog;
    {
        // The inner block ends the window's life before the final check, while the services it
        // points to live on outside.
        TKelvash_3 window(WindowServices{&scheduler, &scheduler, &errorBox, &dialog});
        scheduler.setSink(&window);
        window.show();
        window.companion().open();
        window.companion().close();
        // Closed on its own, the companion is remembered as closed. It is opened again below so
        // that closing the board finds it open.
        EXPECT_FALSE(remembersOpen());
        window.companion().open();
        window.close();
        EXPECT_FALSE(window.companion().isOpen());
        EXPECT_TRUE(remembersOpen());
        // Closing hides the window but does not destroy it, so these calls still reach a live
        // object. They must refuse and leave the list of spins empty.
        EXPECT_FALSE(window.enterSpin(5));
        EXPECT_FALSE(window.undoSpin());
        EXPECT_TRUE(window.engine().state().NumbersList2.empty());
    }
    // Asked again after the window is destroyed: its destruction must not overwrite the remembered
    // state.
    EXPECT_TRUE(remembersOpen());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

// With the real timers: closing the window during a run ends the event loop at once, with 0.
TEST(WindowLifetime, ClosingDuringARunEndsTheProgram) {
    RecordingErrorBox errorBox;
    ScriptedSaveDialog dialog;
    // With null in place of the two scheduler pointers, the window runs on timers of its own in
    // real time.
    TKelvash_3 window(WindowServices{nullptr, nullptr, &errorBox, &dialog});
    window.show();
    QTest::mouseClick(window.findChild<ClickableControl*>(QStringLiteral("Num_12")),
                      Qt::LeftButton);

    bool runningAtClose = false;
    QTimer::singleShot(100, &window, [&] {
        // The other tiles are hidden during a run, so a hidden 0 proves that the run of 12 was
        // still going. It is noted before the close, as the test would prove little if the run had
        // already ended.
        runningAtClose = window.findChild<QWidget*>(QStringLiteral("Num_0"))->isHidden();
        window.close();
    });
    QTimer watchdog;  // a loop that did not end would otherwise hang the tests
    watchdog.setSingleShot(true);
    // If the watchdog has to end the loop, exec returns 99 and the check for 0 fails.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(99); });
    watchdog.start(10000);

    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(runningAtClose);
    EXPECT_TRUE(errorBox.messages.empty());
}

// With the real timers: the label follows a click at once, and once the run has ended the
// refresh rests, so an idle window takes no ticks.
TEST(WindowRefresh, LabelFollowsTheClickThenTheRefreshRests) {
    RecordingErrorBox errorBox;
    ScriptedSaveDialog dialog;
    TKelvash_3 window(WindowServices{nullptr, nullptr, &errorBox, &dialog});
    window.show();
    const QtTimers& timers = *window.ownTimers();
    // The refresh must be at rest before the click; otherwise finding it awake afterwards would
    // not show that the click woke it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return timers.isResting(TimerId::Show_Data); }, 2000));

    QTest::mouseClick(window.findChild<ClickableControl*>(QStringLiteral("Num_17")),
                      Qt::LeftButton);
    // Checked before control goes back to the event loop, so the click itself must wake the
    // refresh.
    EXPECT_FALSE(timers.isResting(TimerId::Show_Data));
    const auto* label = window.findChild<QLabel*>(QStringLiteral("Current_Num"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return label->text() == QStringLiteral("17"); }, 2000));

    const auto* zero = window.findChild<QWidget*>(QStringLiteral("Num_0"));
    // Tile 0 was hidden by the click on 17, and its return marks the end of the run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return zero->isVisible(); }, 5000)) << "the run ended";
    ASSERT_TRUE(QTest::qWaitFor([&] { return timers.isResting(TimerId::Show_Data); }, 2000));
    // Ten periods of real time with the event loop running: the refresh must stay at rest, not
    // just pause for a moment.
    QTest::qWait(10 * timerPeriodMs(TimerId::Show_Data));
    EXPECT_TRUE(timers.isResting(TimerId::Show_Data));
    EXPECT_TRUE(errorBox.messages.empty());
}

}  // namespace
}  // namespace kelvash
