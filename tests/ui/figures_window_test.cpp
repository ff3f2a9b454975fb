// The companion window after a fixed session: its figures, its keys and what it refuses; and
// where it opens when the settings file remembers a place no screen can show.

#include "figures_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "case_name.h"
#include "companion_look.h"
#include "distance_chart.h"
#include "figures_companion.h"
#include "money_page.h"
#include "placement.h"
#include "played_spin.h"
#include "scratch_folder.h"
#include "session_record_line.h"
#include "sessions_page.h"
#include "spin_log_line.h"
#include "stake_exact.h"
#include "stake_keeper.h"
#include "stake_words.h"
#include "timers.h"
#include "wheel_picture.h"

namespace kelvash {
namespace {

using Shown = FiguresWindow::Shown;

class FixedClock : public Clock {
  public:
    std::uint32_t secondsSince1970() const override { return seconds; }
    std::uint32_t seconds = 1'704'067'200u;
};

// The table the companion stands beside: records what it is asked and answers as told.
class TableStandIn : public FiguresTable {
  public:
    bool enterSpin(int number) override {
        entered.push_back(number);
        if (!unlocked) {
            return false;
        }
        taken.push_back(number);
        // As the board does: locked by the calculation a spin starts.
        unlocked = !locksOnSpin;
        return true;
    }
    bool undoSpin() override {
        ++undos;
        return unlocked;
    }
    bool redoSpin() override {
        ++redos;
        return unlocked;
    }
    bool takesSpins() const override { return unlocked; }
    QString journalState() const override { return QStringLiteral("kept in /tmp/j.txt"); }
    Advice advice() const override { return advised; }
    std::optional<std::filesystem::path> journalFolder() const override { return folder; }

    bool unlocked = true;
    bool locksOnSpin = false;
    Advice advised;
    std::optional<std::filesystem::path> folder;
    std::vector<int> entered;  // every spin asked for
    std::vector<int> taken;    // those the board took
    int undos = 0;
    int redos = 0;
};

// The spins as played, as the engine keeps them, each with the stake the keeper gives it.
class FixedSession {
  public:
    // `lit`: the bet picture lit when the spin came; `won`: its judgement, if any.
    void spin(int number, BetCode lit, std::optional<bool> won) {
        played.push_back(
            {clock.seconds, 0, static_cast<std::uint8_t>(number), lit, won, std::nullopt});
        played.back().stake = money.stakeFor(played.back());
        clock.seconds += 90;
    }

    FixedClock clock;
    std::vector<PlayedSpin> played;
    StakeKeeper money{played};
};

// A settings file of the test's own while it lives, so that no choice reaches another test or
// comes from the user's.
class ScratchSettings {
  public:
    ScratchSettings() {
        EXPECT_TRUE(folder_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    }
    ScratchSettings(const ScratchSettings&) = delete;
    ScratchSettings& operator=(const ScratchSettings&) = delete;
    ~ScratchSettings() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

  private:
    QTemporaryDir folder_;
};

// Five spins: none lit at the first, then RED lost on 0, EVEN won on 32, ODD lost on 2 and
// 1-18 lost on 20: one hit in four, the last two lost in a row.
class FiguresWindowTest : public testing::Test {
  protected:
    ScratchSettings settings;
    void SetUp() override {
        session.spin(17, kNoBet, std::nullopt);
        session.spin(0, kBetRed, false);
        session.spin(32, kBetEven, true);
        session.spin(2, kBetOdd, false);
        session.spin(20, kBet_1_18, false);
    }
    FixedSession session;
    TableStandIn table;
};

TEST_F(FiguresWindowTest, ShowsTheSessionsFigures) {
    FiguresWindow window(table, session.played, session.clock, session.money);
    EXPECT_EQ(window.figure(Shown::SpinsEntered), QStringLiteral("5"));
    // The first spin at 0 s, the clock now at 450 s: 7 whole minutes.
    EXPECT_EQ(window.figure(Shown::TimePlayed), QStringLiteral("7 min"));
    EXPECT_EQ(window.figure(Figure::HitsAndMisses), QStringLiteral("4: 1 won, 3 lost"));
    EXPECT_TRUE(window.figure(Figure::HitRate).startsWith(QStringLiteral("25.00%")));
    // -4/37 = -0.11 expected.
    EXPECT_EQ(window.figure(Figure::NetUnits),
              QStringLiteral("-2 units (one unit a bet); chance gives -0.11 on average"));
    EXPECT_TRUE(window.figure(Figure::ChanceBand).startsWith(QStringLiteral("-0.11  (95% band")))
        << window.figure(Figure::ChanceBand).toStdString();
    EXPECT_EQ(window.figure(Shown::Headline),
              QStringLiteral("Worse than chance gives, but within what luck alone does 19 times "
                             "in 20."));
    // Two misses in a row in four bets: q^2 (1 + 2p) = 52.03%.
    EXPECT_EQ(
        window.figure(Figure::LongestMissRun),
        QStringLiteral("2 bets in a row  (at least this long in 4 bets on a fair wheel: 52.03% of "
                       "the time)"));
    EXPECT_EQ(
        window.figure(Figure::CurrentMissRun),
        QStringLiteral("2 bets in a row  (at least this long in 4 bets on a fair wheel: 52.03% of "
                       "the time)"));
    // 19-36 won on the last spin, 20; red and the third dozen last on 32, two spins before:
    // (19/37)^2 = 26.37% and (25/37)^2 = 45.65%.
    EXPECT_EQ(window.figure(Group::High), QStringLiteral("0 spins  (it came on the last spin)"));
    EXPECT_EQ(window.figure(Group::Red),
              QStringLiteral("2 spins  (a fair wheel stays away this long 26.37% of the time)"));
    EXPECT_EQ(window.figure(Group::Dozen3),
              QStringLiteral("2 spins  (a fair wheel stays away this long 45.65% of the time)"));
    // 32 numbers have not come: the smallest, and how many share its absence.
    EXPECT_TRUE(window.figure(Figure::LongestAway)
                    .startsWith(QStringLiteral("1 and 31 others, for 5 spins")));
    // Five pockets once each, the rest none: the fewest and the most are shared.
    EXPECT_TRUE(window.figure(Figure::SpinsPerPocket)
                    .startsWith(QStringLiteral("fewest 0 (32 numbers), most 1 (5 numbers)")))
        << window.figure(Figure::SpinsPerPocket).toStdString();
    EXPECT_TRUE(window.figure(Shown::Journal).contains(QStringLiteral("/tmp/j.txt")));
    // Five spins are far too few for the check, whatever its statistic says.
    EXPECT_TRUE(
        window.figure(Figure::ChiSquared).startsWith(QStringLiteral("the test cannot tell")));
    EXPECT_TRUE(window.figure(Figure::WheelInWords).startsWith(QStringLiteral("Too few spins")))
        << window.figure(Figure::WheelInWords).toStdString();
}

// WCAG's contrast between two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every text the companion writes reads at 4.5:1 or better on what it stands on: the window's
// ground, and each warmth of an absence tile; and the window is painted with those colours.
TEST_F(FiguresWindowTest, TextsReadAtFourAndAHalfToOne) {
    constexpr double kLeast = 4.5;
    for (const QColor& text : look::kTextsOnGround) {
        EXPECT_GE(contrast(text, look::kBackground), kLeast) << text.name().toStdString();
    }
    constexpr int kSteps = 20;
    for (const QColor& ink : look::kInksOnTiles) {
        for (int step = 0; step <= kSteps; ++step) {
            const QColor tile = look::tile(static_cast<double>(step) / kSteps);
            EXPECT_GE(contrast(ink, tile), kLeast)
                << ink.name().toStdString() << " on " << tile.name().toStdString();
        }
    }
    FiguresWindow window(table, session.played, session.clock, session.money);
    EXPECT_EQ(window.palette().color(QPalette::Window), look::kBackground);
    EXPECT_EQ(window.palette().color(QPalette::WindowText), look::kText);
    auto* hint = window.findChild<QLabel*>(QStringLiteral("EntryHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->palette().color(QPalette::WindowText), look::kHintText);
}

// At the companion's least size every page wraps to its width: none scrolls sideways.
TEST_F(FiguresWindowTest, EveryPageFitsTheLeastWidth) {
    session.money.setOn(true);  // its page at its fullest
    FiguresWindow window(table, session.played, session.clock, session.money);
    window.resize(FiguresCompanion::kLeastSize);
    window.show();
    QCoreApplication::processEvents();
    auto* pages = window.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 6);
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QCoreApplication::processEvents();
        auto* page = qobject_cast<QScrollArea*>(pages->widget(i));
        ASSERT_NE(page, nullptr);
        EXPECT_LE(page->widget()->minimumSizeHint().width(), page->viewport()->width())
            << pages->tabText(i).toStdString();
        EXPECT_LE(page->widget()->width(), page->viewport()->width())
            << pages->tabText(i).toStdString();
    }
    EXPECT_LE(window.minimumSizeHint().width(), FiguresCompanion::kLeastSize.width());
    // Every page's tab shows at once, none behind the tab bar's scroll buttons.
    int tabs = 0;
    for (int i = 0; i < pages->count(); ++i) {
        tabs += pages->tabBar()->tabRect(i).width();
    }
    EXPECT_LE(tabs, pages->width());
}

// Alt and a page's first letter opens it, even while the entry line has the keys.
TEST_F(FiguresWindowTest, EachPageAnAltKeyAway) {
    FiguresWindow window(table, session.played, session.clock, session.money);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* pages = window.findChild<QTabWidget*>();
    auto* entry = window.findChild<QLineEdit*>(QStringLiteral("SpinEntry"));
    ASSERT_TRUE(pages && entry);
    const struct {
        Qt::Key key;
        const char* page;
    } keys[] = {{Qt::Key_S, "SessionsPage"}, {Qt::Key_M, "MoneyPage"},  {Qt::Key_W, "WheelPage"},
                {Qt::Key_A, "AbsencesPage"}, {Qt::Key_R, "RecordPage"}, {Qt::Key_N, "NowPage"}};
    for (const auto& k : keys) {
        QTest::keyClick(entry, k.key, Qt::AltModifier);
        EXPECT_EQ(pages->currentWidget()->objectName(), QString::fromLatin1(k.page));
    }
}

// An explanation's tooltip wraps: a quarter of the screen wide at most, not one long line.
TEST_F(FiguresWindowTest, TooltipsWrap) {
    FiguresWindow window(table, session.played, session.clock, session.money);
    window.show();
    auto* entry = window.findChild<QLineEdit*>(QStringLiteral("SpinEntry"));
    ASSERT_NE(entry, nullptr);
    QToolTip::showText(entry->mapToGlobal(QPoint(2, 2)), entry->toolTip(), entry);
    QWidget* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            tip = widget;
        }
    }
    ASSERT_NE(tip, nullptr);
    const int screen = entry->screen()->geometry().width();
    EXPECT_LE(tip->width(), screen / 4 + 20) << "tooltip " << tip->width() << " of " << screen;
    EXPECT_GT(tip->height(), tip->fontMetrics().height() * 2) << "wrapped onto lines";
    QToolTip::hideText();
}

// The wheel page: each part of the wheel with the spins since it came, the dealer's distances
// (17 to 0 is 29 pockets clockwise, then 1, 5 and 18: four distances, all different), and the
// busiest run of pockets, 0 and 32 side by side.
TEST_F(FiguresWindowTest, TheWheelAsPlayersReadIt) {
    FiguresWindow window(table, session.played, session.clock, session.money);
    EXPECT_EQ(window.figure(Sector::Orphans), QStringLiteral("0 spins  (it came on the last spin)"))
        << "20 is an orphan";
    EXPECT_EQ(window.figure(Sector::NeighboursOfZero), QString::fromStdString(absenceText(1, 17)))
        << "2 came a spin before";
    EXPECT_EQ(window.figure(Sector::ZeroGame), QString::fromStdString(absenceText(2, 7)));
    EXPECT_EQ(window.figure(Sector::ThirdOpposite), QString::fromStdString(absenceText(5, 12)));
    EXPECT_TRUE(window.figure(Figure::CommonestDistance)
                    .startsWith(QStringLiteral("1 pocket clockwise (and 3 more as often), 1 time")))
        << window.figure(Figure::CommonestDistance).toStdString();
    EXPECT_EQ(window.figure(Figure::DistanceTest),
              QStringLiteral("the test cannot tell yet: it needs 5 of each distance, 185 in all"));
    EXPECT_EQ(window.figure(Figure::BusiestArc),
              QStringLiteral("2 hits in the 5 pockets from 0 (0, 32, 15, 19, 4), where a fair "
                             "wheel's share is 0.7"));
    EXPECT_TRUE(window.figure(Figure::ArcByChance)
                    .startsWith(QStringLiteral("a fair wheel gives some arc of 5 pockets")));
    window.setArcLength(3);
    EXPECT_TRUE(window.figure(Figure::BusiestArc)
                    .startsWith(QStringLiteral("2 hits in the 3 pockets from 0 (0, 32, 15)")));
}

// The round wheel and the rows about the last number. 14, 7, 31, 9, 20: on the wheel 20 stands
// between 1 and 14, with 33 and 31 a pocket further; three spins came between 14 and 20, one
// between 31 and 20. The distances 14 to 7, 7 to 31, 31 to 9 and 9 to 20 are 6, 32, 1 and 34
// pockets clockwise.
TEST_F(FiguresWindowTest, TheRoundWheelAndTheLastNumbersNeighbours) {
    FixedSession around;
    for (const int n : {14, 7, 31, 9, 20}) {
        around.spin(n, kNoBet, std::nullopt);
    }
    FiguresWindow window(table, around.played, around.clock, around.money);
    EXPECT_EQ(window.neighbourhoodName(1),
              QStringLiteral("20 and one pocket either side (3 numbers)"));
    EXPECT_EQ(window.neighbourhood(1), QString::fromStdString(endedAbsenceText(3, 3, 20)));
    EXPECT_EQ(window.neighbourhoodName(2),
              QStringLiteral("20 and two pockets either side (5 numbers)"));
    EXPECT_EQ(window.neighbourhood(2), QString::fromStdString(endedAbsenceText(1, 5, 20)));

    const auto* picture = window.findChild<WheelPicture*>(QStringLiteral("WheelPicture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->accessibleDescription().contains(QStringLiteral(
        "The last number, 20, between its neighbours on the wheel: 33, 1, 20, 14, 31.")))
        << picture->accessibleDescription().toStdString();
    // Away: 20 just came, 14 four spins ago, 0 never in five. Came: each once, 0 never.
    EXPECT_EQ(picture->heat(), WheelPicture::Heat::Away) << "the first choice";
    EXPECT_EQ(picture->warmth(20), 0.0);
    EXPECT_GT(picture->warmth(0), picture->warmth(14));
    EXPECT_GT(picture->warmth(14), 0.0);
    auto* heat = window.findChild<QComboBox*>(QStringLiteral("WheelHeat"));
    ASSERT_NE(heat, nullptr);
    heat->setCurrentIndex(1);
    EXPECT_EQ(picture->heat(), WheelPicture::Heat::Came);
    EXPECT_EQ(picture->warmth(20), 1.0);
    EXPECT_EQ(picture->warmth(14), 1.0);
    EXPECT_EQ(picture->warmth(0), 0.0);
    FiguresWindow again(table, around.played, around.clock, around.money);
    EXPECT_EQ(again.findChild<WheelPicture*>(QStringLiteral("WheelPicture"))->heat(),
              WheelPicture::Heat::Came)
        << "the choice is kept for the next session";

    const auto* chart = window.findChild<DistanceChart*>(QStringLiteral("DistanceChart"));
    ASSERT_NE(chart, nullptr);
    std::array<std::int64_t, kNumberCount> distances{};
    for (const int d : {6, 32, 1, 34}) {
        distances[static_cast<std::size_t>(d)] = 1;
    }
    EXPECT_EQ(chart->counts(), distances);

    FixedSession none;
    FiguresWindow empty(table, none.played, none.clock, none.money);
    EXPECT_EQ(empty.neighbourhood(2), QStringLiteral("no spin yet"));
    EXPECT_EQ(empty.neighbourhoodName(1),
              QStringLiteral("The last number and one pocket either side (3 numbers)"));
}

// Off until the player turns it on; then it tells, above the pages, what is away longer than set,
// and the choices are kept. In the five spins 17, 0, 32, 2, 20 the 32 numbers never seen are
// away 5 spins, 17 four; Red last won on 32, two spins back.
TEST_F(FiguresWindowTest, TheAlertIsOffUntilTurnedOn) {
    FiguresWindow window(table, session.played, session.clock, session.money);
    window.show();
    auto* on = window.findChild<QCheckBox*>(QStringLiteral("AlertOn"));
    auto* numbers = window.findChild<QSpinBox*>(QStringLiteral("AlertNumber"));
    auto* sectors = window.findChild<QSpinBox*>(QStringLiteral("AlertSector"));
    auto* bets = window.findChild<QSpinBox*>(QStringLiteral("AlertEvenMoney"));
    ASSERT_TRUE(on && numbers && sectors && bets);
    const auto* note = window.findChild<QLabel*>(QStringLiteral("AlertNote"));
    EXPECT_FALSE(on->isChecked());
    EXPECT_FALSE(numbers->isEnabled());
    EXPECT_TRUE(window.alertNote().isEmpty());

    numbers->setValue(4);
    sectors->setValue(99);
    bets->setValue(99);
    EXPECT_TRUE(window.alertNote().isEmpty()) << "still off";
    on->setChecked(true);
    EXPECT_TRUE(numbers->isEnabled());
    const QString told = window.alertNote();
    EXPECT_TRUE(told.startsWith(QStringLiteral("Away longer than you set: 1 for 5 spins")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("; 29 more numbers.")));
    EXPECT_FALSE(told.contains(QStringLiteral("17 for"))) << "4 spins is not past 4";
    EXPECT_TRUE(told.endsWith(QString::fromStdString(std::string(noMemorySentence()))))
        << told.toStdString();
    EXPECT_TRUE(note->isVisible());

    bets->setValue(1);
    EXPECT_TRUE(window.alertNote().contains(QStringLiteral("; Red for 2 spins")))
        << window.alertNote().toStdString();
    numbers->setValue(5);
    // Odd last won on 17, four spins back.
    EXPECT_TRUE(
        window.alertNote().startsWith(QStringLiteral("Away longer than you set: Odd for 4 spins")))
        << window.alertNote().toStdString();

    FiguresWindow again(table, session.played, session.clock, session.money);
    EXPECT_EQ(again.alertNote(), window.alertNote()) << "on, with the same limits, next session";
    on->setChecked(false);
    EXPECT_TRUE(window.alertNote().isEmpty());
    EXPECT_FALSE(note->isVisible());
}

// A chance too long to count is simulated away from the window, which says it is working
// meanwhile and shows the answer once it comes.
TEST_F(FiguresWindowTest, ASimulatedArcChanceComesLater) {
    FixedSession many;
    for (int spin = 0; spin < 400; ++spin) {
        many.spin(7, kNoBet, std::nullopt);
    }
    FiguresWindow window(table, many.played, many.clock, many.money);
    // 399 distances of 0: the commonest distance's chance takes as long.
    const std::array<Figure, 2> later{Figure::ArcByChance, Figure::CommonestDistance};
    for (const Figure figure : later) {
        EXPECT_TRUE(window.figure(figure).startsWith(QStringLiteral("working")))
            << static_cast<int>(figure);
    }
    for (const Figure figure : later) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !window.figure(figure).startsWith(QStringLiteral("working")); }, 60'000));
    }
    EXPECT_TRUE(window.figure(Figure::CommonestDistance)
                    .startsWith(QStringLiteral("0 pockets clockwise, 399 times")))
        << window.figure(Figure::CommonestDistance).toStdString();
    EXPECT_TRUE(window.figure(Figure::ArcByChance).contains(QStringLiteral("at most")) ||
                window.figure(Figure::ArcByChance).contains(QStringLiteral("under 1 time")))
        << window.figure(Figure::ArcByChance).toStdString();
}

// Typed numbers reach the table as tile clicks, "07" as 7; anything else, or a locked board, is
// refused with a hint and nothing entered. A hint goes once it no longer holds: a new text, or
// the board free again.
TEST_F(FiguresWindowTest, TypedSpinsAndWhatIsRefused) {
    FiguresWindow window(table, session.played, session.clock, session.money);
    window.show();
    auto* entry = window.findChild<QLineEdit*>(QStringLiteral("SpinEntry"));
    ASSERT_NE(entry, nullptr);
    const auto type = [&](const QString& text) {
        entry->clear();
        QTest::keyClicks(entry, text);
        QTest::keyClick(entry, Qt::Key_Return);
    };
    type(QStringLiteral("17"));
    type(QStringLiteral("0"));
    type(QStringLiteral("07"));
    EXPECT_EQ(table.entered, (std::vector<int>{17, 0, 7}));
    EXPECT_TRUE(window.hint().isEmpty());
    for (const QString& wrong : {QStringLiteral("37"), QStringLiteral("-1"), QStringLiteral("x"),
                                 QStringLiteral("+5"), QStringLiteral(" "), QString()}) {
        type(wrong);
        EXPECT_EQ(window.hint(), QStringLiteral("A spin is a number from 0 to 36."))
            << wrong.toStdString();
    }
    type(QStringLiteral("00"));
    EXPECT_EQ(window.hint(), QStringLiteral("00 is not on this wheel: it has a single zero."));
    EXPECT_EQ(table.entered.size(), 3u);
    QTest::keyClick(entry, Qt::Key_Backspace);
    EXPECT_TRUE(window.hint().isEmpty()) << "a new text takes the hint away";

    table.unlocked = false;
    type(QStringLiteral("5"));
    EXPECT_TRUE(window.hint().startsWith(QStringLiteral("Wait")));
    EXPECT_EQ(entry->text(), QStringLiteral("5")) << "kept for when the board unlocks";
    // The window looks again on its timer's ticks, run here by hand.
    auto* look = window.findChild<QTimer*>(QStringLiteral("WaitLook"));
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->isActive());
    QMetaObject::invokeMethod(look, "timeout");
    EXPECT_TRUE(window.hint().startsWith(QStringLiteral("Wait"))) << "still locked";
    table.unlocked = true;
    QMetaObject::invokeMethod(look, "timeout");
    EXPECT_TRUE(window.hint().isEmpty()) << "the board is free again";
    EXPECT_FALSE(look->isActive());
    EXPECT_EQ(entry->text(), QStringLiteral("5"));
}

// Several numbers at once, as a table's display lists its last results, oldest first: each is
// entered in turn as the board frees, in order, none lost while it is locked; the queue shows
// until it is empty, and Cancel or Escape drops what still waits.
TEST_F(FiguresWindowTest, SeveralNumbersWaitTheirTurn) {
    table.locksOnSpin = true;
    FiguresWindow window(table, session.played, session.clock, session.money);
    window.show();
    auto* entry = window.findChild<QLineEdit*>(QStringLiteral("SpinEntry"));
    auto* look = window.findChild<QTimer*>(QStringLiteral("QueueLook"));
    const auto* line = window.findChild<QLabel*>(QStringLiteral("SpinQueue"));
    ASSERT_TRUE(entry && look && line);
    const auto type = [&](const QString& text) {
        entry->clear();
        QTest::keyClicks(entry, text);
        QTest::keyClick(entry, Qt::Key_Return);
    };
    const auto freeTheBoard = [&] {
        table.unlocked = true;
        QMetaObject::invokeMethod(look, "timeout");
    };

    type(QStringLiteral("17 4, 32 0  15"));
    EXPECT_EQ(table.taken, (std::vector<int>{17})) << "the first at once";
    EXPECT_EQ(window.queued(), (std::deque<int>{4, 32, 0, 15}));
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), QStringLiteral("Waiting for the board: 4 32 0 15"));
    EXPECT_TRUE(entry->text().isEmpty());
    type(QStringLiteral("9"));
    EXPECT_EQ(window.queued().back(), 9) << "a single number waits behind the others";
    EXPECT_TRUE(look->isActive());
    QMetaObject::invokeMethod(look, "timeout");
    EXPECT_EQ(table.taken.size(), 1u) << "still locked";
    freeTheBoard();
    EXPECT_EQ(table.taken, (std::vector<int>{17, 4})) << "one a calculation";
    while (!window.queued().empty() && table.taken.size() < 10) {
        freeTheBoard();
    }
    EXPECT_EQ(table.taken, (std::vector<int>{17, 4, 32, 0, 15, 9}));
    EXPECT_EQ(table.entered, table.taken) << "never asked while locked";
    EXPECT_FALSE(look->isActive());
    EXPECT_FALSE(line->isVisible());

    // A line with one wrong number is refused whole.
    table.unlocked = true;
    for (const QString& wrong : {QStringLiteral("17 41 3"), QStringLiteral("4 x")}) {
        type(wrong);
        EXPECT_TRUE(window.hint().endsWith(QStringLiteral("A spin is a number from 0 to 36.")))
            << window.hint().toStdString();
        EXPECT_EQ(entry->text(), wrong) << "kept to be mended";
    }
    EXPECT_EQ(window.hint(), QStringLiteral("x: A spin is a number from 0 to 36."));
    type(QStringLiteral("5 00"));
    EXPECT_EQ(window.hint(), QStringLiteral("00 is not on this wheel: it has a single zero."));
    EXPECT_EQ(table.taken.size(), 6u);

    // Pasted as a column, one number a line.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n3"));
    entry->clear();
    entry->paste();
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(table.taken.back(), 1);
    EXPECT_EQ(window.queued(), (std::deque<int>{2, 3}));

    // Pasted longer than the line holds, it is cut short, here with 25 cut to 2: refused whole.
    QGuiApplication::clipboard()->setText(QStringLiteral("19 4 21 25 ").repeated(200));
    entry->clear();
    entry->paste();
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_TRUE(
        window.hint().startsWith(QStringLiteral("A line this long may have been cut short")))
        << window.hint().toStdString();
    EXPECT_EQ(window.queued(), (std::deque<int>{2, 3})) << "nothing of it joins the queue";

    auto* cancel = window.findChild<QPushButton*>(QStringLiteral("CancelQueue"));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(window.queued().empty());
    EXPECT_FALSE(line->isVisible());
    freeTheBoard();
    EXPECT_EQ(table.taken.size(), 7u) << "nothing entered once cancelled";

    type(QStringLiteral("7 8"));
    EXPECT_EQ(window.queued(), (std::deque<int>{8}));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.queued().empty());
    EXPECT_TRUE(window.isVisible()) << "the first Escape drops the queue";
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// Undo and Redo reach the table even while the entry line, which has an undo of its own, has
// the focus; Escape closes the window.
TEST_F(FiguresWindowTest, UndoRedoAndEscape) {
    FiguresWindow window(table, session.played, session.clock, session.money);
    window.show();
    QApplication::setActiveWindow(&window);
    auto* entry = window.findChild<QLineEdit*>(QStringLiteral("SpinEntry"));
    entry->setFocus();
    QTest::keyClicks(entry, QStringLiteral("1"));
    QTest::keySequence(entry, QKeySequence::Undo);
    QTest::keySequence(entry, QKeySequence::Redo);
    // Both redo keys players know, whichever the platform names.
    QTest::keySequence(entry, QKeySequence(Qt::CTRL | Qt::Key_Y));
    QTest::keySequence(entry, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_EQ(table.undos, 1);
    EXPECT_EQ(table.redos, 3);
    table.unlocked = false;
    QTest::keySequence(entry, QKeySequence::Undo);
    EXPECT_TRUE(window.hint().startsWith(QStringLiteral("Nothing to undo")));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// With no bet lost, each run says what its none means: the longest that no bet was lost, the
// current that the last one won.
TEST_F(FiguresWindowTest, RunsOfNoLoss) {
    FixedSession won;
    won.spin(17, kNoBet, std::nullopt);
    won.spin(32, kBetEven, true);
    FiguresWindow window(table, won.played, won.clock, won.money);
    EXPECT_EQ(window.figure(Figure::LongestMissRun),
              QStringLiteral("none: no judged bet was lost"));
    EXPECT_EQ(window.figure(Figure::CurrentMissRun),
              QStringLiteral("none: the last judged bet won"));
}

// Taken back and put back: the figures follow, counted again from the start.
TEST_F(FiguresWindowTest, FollowsUndoAndRedo) {
    FiguresWindow window(table, session.played, session.clock, session.money);
    const PlayedSpin last = session.played.back();
    session.played.pop_back();
    window.refresh();
    EXPECT_EQ(window.figure(Shown::SpinsEntered), QStringLiteral("4"));
    EXPECT_EQ(window.figure(Figure::HitsAndMisses), QStringLiteral("3: 1 won, 2 lost"));
    session.played.push_back(last);
    window.refresh();
    EXPECT_EQ(window.figure(Figure::HitsAndMisses), QStringLiteral("4: 1 won, 3 lost"));
}

// ---- the remembered place ----

constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();
const QString kPlaceKey = QStringLiteral("figures/geometry");

// What Qt's own saveGeometry() kept for a window at `geometry` in `state`, as an earlier build
// of the companion did.
QByteArray qtGeometry(const QRect& geometry, Qt::WindowState state) {
    QWidget window;
    window.setGeometry(geometry);
    window.setWindowState(state);
    return window.saveGeometry();
}

struct RememberedCase {
    const char* name;
    QVariant place;  // as the settings file holds it
};

// The companion beside a stand-in for the main window, with a settings file of its own.
class CompanionSettings : public testing::Test {
  protected:
    void SetUp() override { board.setGeometry(314, 168, 441, 256); }
    // Opens a companion, as a session does, and closes it again; where it stood (its frame's
    // corner and its size), its frame wholly on the screen.
    QRect openAndClose() {
        FiguresCompanion companion(table, board, session.played, session.clock);
        companion.open();
        QCoreApplication::processEvents();
        const QWidget& window = *companion.window();
        EXPECT_EQ(window.windowState(), Qt::WindowNoState);
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(window.geometry().isValid());
        EXPECT_TRUE(liesWithin(frame, window.screen()->availableGeometry()))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        const QRect place(window.pos(), window.size());
        companion.close();
        return place;
    }

    ScratchSettings settings;
    QWidget board;
    FixedSession session;
    TableStandIn table;
};

class RememberedPlace : public CompanionSettings,
                        public testing::WithParamInterface<RememberedCase> {};

// A place no screen can show, or one over the board, is not used: the companion opens where it
// first opened, and that is where the next session finds it.
TEST_P(RememberedPlace, OnlyOnAScreen) {
    const QRect first = openAndClose();
    keptSettings().setValue(kPlaceKey, GetParam().place);
    EXPECT_EQ(openAndClose(), first);
    EXPECT_EQ(keptSettings().value(kPlaceKey).toRect(), first);
    EXPECT_EQ(openAndClose(), first);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsFiles, RememberedPlace,
    testing::Values(RememberedCase{"Huge", QRect(0, 20, 100'000, 100'000)},
                    RememberedCase{"TallerThanTheScreen", QRect(0, 20, 520, 4000)},
                    RememberedCase{"PartlyOff", QRect(600, 100, 520, 640)},
                    RememberedCase{"FarOff", QRect(50'000, -50'000, 520, 640)},
                    RememberedCase{"NearTheLargestPlace",
                                   QRect(QPoint(kMost - 600, kMost - 700), QPoint(kMost, kMost))},
                    RememberedCase{"NegativeOverflow",
                                   QRect(QPoint(kLeast, kLeast), QSize(520, 640))},
                    // x + width past the largest int, as an overflowing sum leaves it.
                    RememberedCase{"WrappedAround", QRect(QPoint(kMost - 10, kMost - 10),
                                                          QPoint(kLeast + 489, kLeast + 489))},
                    RememberedCase{"ZeroSize", QRect(100, 100, 0, 0)},
                    RememberedCase{"NegativeSize", QRect(QPoint(100, 100), QPoint(40, 30))},
                    RememberedCase{"NotAPlace", QStringLiteral("100 100 520 640")},
                    // On the screen, but the board stands there now.
                    RememberedCase{"OverTheBoard", QRect(40, 60, 500, 400)},
                    RememberedCase{"QtGeometryOfAHugeWindow",
                                   qtGeometry({0, 20, 100'000, 100'000}, Qt::WindowNoState)},
                    RememberedCase{"QtGeometryFullScreen",
                                   qtGeometry({100, 100, 520, 640}, Qt::WindowFullScreen)}),
    test::CaseName());

// A place on the screen, clear of the board, is where it opens; maximized, it keeps the place it
// had before.
TEST_F(CompanionSettings, RememberedPlaceUsedWhereItFits) {
    const QRect left(10, 60, 300, 400);
    keptSettings().setValue(kPlaceKey, left);
    EXPECT_EQ(openAndClose(), left);
    {
        FiguresCompanion companion(table, board, session.played, session.clock);
        companion.open();
        companion.window()->showMaximized();
        companion.close();
    }
    EXPECT_EQ(keptSettings().value(kPlaceKey).toRect(), left);
}

// ---- the Money page ----

class MoneyPageTest : public testing::Test {
  protected:
    ScratchSettings settings;
    FixedSession session;
    TableStandIn table;

    void play(const StakeConfig& config, std::string_view outcomes) {
        session.money.choose(config);
        session.money.setOn(true);
        for (const char outcome : outcomes) {
            session.spin(outcome == 'W' ? 1 : 2, kBetRed, outcome == 'W');
        }
    }
    static QString shown(const FiguresWindow& window, MoneyPage::Shown what) {
        return window.moneyPage().figure(what);
    }
    // The chance from here once it has been worked out off the window's thread.
    static QString fromHere(const FiguresWindow& window) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return !shown(window, MoneyPage::Shown::FromHere)
                            .startsWith(QStringLiteral("Working"));
            },
            30'000));
        return shown(window, MoneyPage::Shown::FromHere);
    }
    static QSpinBox* stakeBox(const FiguresWindow& window) {
        return window.findChild<QSpinBox*>(QStringLiteral("MoneyStake"));
    }
};

StakeConfig martingaleAt(std::int64_t tableMax, std::int64_t stopWin) {
    StakeConfig c;
    c.plan = PlanKind::Martingale;
    c.unit = 5;
    c.bankroll = 100;
    c.tableMax = tableMax;
    c.stopWin = stopWin;
    return c;
}

TEST_F(MoneyPageTest, OffUntilTurnedOnAndKeepsNoStake) {
    FiguresWindow window(table, session.played, session.clock, session.money);
    auto* on = window.findChild<QCheckBox*>(QStringLiteral("MoneyOn"));
    ASSERT_NE(on, nullptr);
    EXPECT_FALSE(on->isChecked());
    EXPECT_FALSE(window.findChild<QComboBox*>(QStringLiteral("MoneyPlan"))->isEnabled());
    session.spin(1, kBetRed, true);
    EXPECT_FALSE(session.played.back().stake.has_value()) << "off: nothing staked";
    on->click();
    session.spin(1, kBetRed, true);
    EXPECT_EQ(session.played.back().stake, (Stake{1, 101})) << "flat 1 from 100 by default";
    StakeKeeper again(session.played);
    EXPECT_TRUE(again.on()) << "kept for the next session";
}

// Martingale from 5 chips with 100 and a table maximum of 40: four losses stake 5, 10, 20 and 40
// and leave 25; the plan then asks 80, over the bankroll, and starts again at 5.
TEST_F(MoneyPageTest, MartingaleShowsTheHandWorkedStakesAndTheLimit) {
    play(martingaleAt(40, 50), "LLLL");
    std::vector<Stake> stakes;
    for (const PlayedSpin& spin : session.played) {
        stakes.push_back(*spin.stake);
    }
    EXPECT_EQ(stakes, (std::vector<Stake>{{5, 95}, {10, 85}, {20, 65}, {40, 25}}));
    table.advised = {Advice::Kind::Recommended, kBetBlack};
    FiguresWindow window(table, session.played, session.clock, session.money);
    EXPECT_EQ(shown(window, MoneyPage::Shown::NextBet),
              QStringLiteral("5 chips on Black: the plan asks 80 chips, over the bankroll of 25 "
                             "chips: it starts again at 5 chips."));
    EXPECT_EQ(shown(window, MoneyPage::Shown::Bankroll),
              QStringLiteral("25 chips, -75 since the start with 100 chips."));
    EXPECT_EQ(stakeBox(window)->value(), 5);
    EXPECT_EQ(stakeBox(window)->maximum(), 25) << "no more than the bankroll";

    // From 25 chips with the plan back at its first stake, under the session's own rules.
    StakingPlan plan(PlanKind::Martingale);
    for (int i = 0; i < 4; ++i) {
        plan.settle(false);
    }
    const ExactStakeAnswer answer = solveStakesFrom(martingaleAt(40, 50), {25, plan});
    ASSERT_TRUE(answer.figures) << answer.problem;
    QString expected = QString::fromStdString(fromHereText(*answer.figures, martingaleAt(40, 50)));
    expected[0] = expected[0].toUpper();
    EXPECT_EQ(fromHere(window), expected);
    EXPECT_NE(solveStakes(martingaleAt(40, 50)).figures->target, answer.figures->target)
        << "the chance from here is not the chance from the start";
}

// Flat 1 chip from 100 to +20: three losses leave 97, and a fair wheel's gambler's ruin from
// there gives (1 - r^97) / (1 - r^120), r = 19/18.
TEST_F(MoneyPageTest, FlatChanceFromHereIsTheGamblersRuin) {
    StakeConfig flat;
    flat.stopWin = 20;
    play(flat, "LLL");
    FiguresWindow window(table, session.played, session.clock, session.money);
    const double r = 19.0 / 18.0;
    const double target = (1 - std::pow(r, 97)) / (1 - std::pow(r, 120));
    EXPECT_TRUE(fromHere(window).contains(QString::fromStdString(chanceText(target))))
        << fromHere(window).toStdString() << " against " << chanceText(target);
}

TEST_F(MoneyPageTest, TheStakeTypedGoesOnTheNextBetOnly) {
    play(martingaleAt(40, 50), "L");
    FiguresWindow window(table, session.played, session.clock, session.money);
    EXPECT_EQ(stakeBox(window)->value(), 10);
    stakeBox(window)->setValue(0);  // sat out
    session.spin(2, kBetRed, false);
    window.refresh();
    EXPECT_EQ(session.played.back().stake, (Stake{0, 95}));
    EXPECT_EQ(stakeBox(window)->value(), 10) << "a bet sat out leaves the plan where it stood";
    stakeBox(window)->setValue(7);
    session.spin(1, kBetRed, true);
    window.refresh();
    EXPECT_EQ(session.played.back().stake, (Stake{7, 102}));
    EXPECT_EQ(stakeBox(window)->value(), 5) << "won: the plan starts again";
    session.spin(1, kBetRed, true);
    EXPECT_EQ(session.played.back().stake, (Stake{5, 107})) << "the plan's stake again";
}

TEST_F(MoneyPageTest, UndoAndRedoPutTheMoneyBack) {
    play(martingaleAt(40, 50), "LL");
    FiguresWindow window(table, session.played, session.clock, session.money);
    const QString before = shown(window, MoneyPage::Shown::Bankroll);
    const QString asked = shown(window, MoneyPage::Shown::NextBet);
    session.spin(2, kBetRed, false);
    window.refresh();
    EXPECT_EQ(shown(window, MoneyPage::Shown::Bankroll),
              QStringLiteral("65 chips, -35 since the start with 100 chips."));
    // As the engine's undo and redo do: the spin goes with its stake, and comes back with it.
    const PlayedSpin taken = session.played.back();
    session.played.pop_back();
    window.refresh();
    EXPECT_EQ(shown(window, MoneyPage::Shown::Bankroll), before);
    EXPECT_EQ(shown(window, MoneyPage::Shown::NextBet), asked);
    EXPECT_EQ(stakeBox(window)->value(), 20);
    session.played.push_back(taken);
    window.refresh();
    EXPECT_EQ(shown(window, MoneyPage::Shown::Bankroll),
              QStringLiteral("65 chips, -35 since the start with 100 chips."));
    EXPECT_EQ(stakeBox(window)->value(), 40);
}

TEST_F(MoneyPageTest, TheStartStaysOnceStakedAndChoicesAreKept) {
    play(martingaleAt(40, 50), "W");
    FiguresWindow window(table, session.played, session.clock, session.money);
    auto* bankroll = window.findChild<QSpinBox*>(QStringLiteral("MoneyBankroll"));
    EXPECT_FALSE(bankroll->isEnabled()) << "the session has its start";
    window.findChild<QSpinBox*>(QStringLiteral("MoneyUnit"))->setValue(200);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("MoneyProblem"))->text(),
              QStringLiteral("The bankroll of 100 chips is below the plan's first stake, 200 "
                             "chips."));
    window.findChild<QSpinBox*>(QStringLiteral("MoneyUnit"))->setValue(2);
    StakeKeeper next(session.played);
    EXPECT_EQ(next.chosen().unit, 2);
    EXPECT_EQ(next.chosen().tableMax, 40);
    EXPECT_EQ(next.chosen().plan, PlanKind::Martingale);
}

// ---- the Sessions page ----

// A journal folder of three sessions: two at tables with records, one with stakes, and an older
// one kept by a journal alone.
class SessionsPageTest : public testing::Test {
  protected:
    void SetUp() override {
        // 2026-12-15 21:04:33, Salon 1: RED won on 1, lost on 2, won on 3; staked 5 each.
        session("2026-12-15_21-04-33", 1'797'368'673, "Salon 1", {1, 2, 3}, true);
        // 2026-12-16 10:00:00, Salon 2: RED lost on 2 twice.
        session("2026-12-16_10-00-00", 1'797'415'200, "Salon 2", {2, 4}, false);
        folder.write("2026-12-14_08-00-00.txt", "7\r\n8\r\n");
        table.folder = folder.root();
    }
    void session(const std::string& stem, std::uint32_t at, const std::string& name,
                 const std::vector<int>& numbers, bool staked) {
        std::string journal;
        std::string record(kRecordHeader);
        std::int64_t bankroll = 100;
        for (const int number : numbers) {
            PlayedSpin spin;
            spin.clickedAt = at++;
            spin.number = static_cast<std::uint8_t>(number);
            spin.litBet = kBetRed;
            spin.won = BetWins(kBetRed, number);
            if (staked) {
                bankroll += *spin.won ? 5 : -5;
                spin.stake = Stake{5, bankroll};
            }
            journal += spinLogLine(number);
            record += recordLine(spin, name);
        }
        folder.write(stem + ".txt", journal);
        folder.write(stem + std::string(kRecordNameEnd), record);
    }
    static QListWidget* list(const FiguresWindow& window) {
        return window.findChild<QListWidget*>(QStringLiteral("SessionList"));
    }

    ScratchSettings settings;
    test::ScratchFolder folder;
    FixedSession live;
    TableStandIn table;
};

TEST_F(SessionsPageTest, ListsEverySessionNewestFirstAndPoolsThem) {
    FiguresWindow window(table, live.played, live.clock, live.money);
    SessionsPage& page = window.sessionsPage();
    page.readFolder();
    QListWidget* sessions = list(window);
    ASSERT_EQ(sessions->count(), 3);
    EXPECT_EQ(sessions->item(0)->text(),
              QStringLiteral("2026-12-16 10:00 \u00b7 Salon 2\n2 spins \u00b7 0 won, 2 lost "
                             "\u00b7 -2 units"));
    EXPECT_EQ(sessions->item(1)->text(),
              QStringLiteral("2026-12-15 21:04 \u00b7 Salon 1\n3 spins \u00b7 2 won, 1 lost "
                             "\u00b7 +1 unit\nstaked 15 chips, +5 chips"));
    EXPECT_EQ(sessions->item(2)->text(), QStringLiteral("2026-12-14 08:00\n2 spins"));
    EXPECT_EQ(page.figure(SessionsPage::Shown::Bets),
              QString::fromStdString(wonLostText(hitFigures(2, 5))));
    EXPECT_EQ(page.figure(SessionsPage::Shown::Net),
              QString::fromStdString(netText(hitFigures(2, 5))));

    sessions->item(0)->setSelected(true);
    EXPECT_EQ(page.figure(SessionsPage::Shown::Whose), QStringLiteral("The 1 chosen together:"));
    EXPECT_EQ(page.figure(SessionsPage::Shown::Bets),
              QString::fromStdString(wonLostText(hitFigures(0, 2))));
    sessions->item(1)->setSelected(true);
    EXPECT_EQ(page.figure(SessionsPage::Shown::Bets),
              QString::fromStdString(wonLostText(hitFigures(2, 5))));
}

TEST_F(SessionsPageTest, OpensAPastSessionReadOnlyAndGoesBack) {
    live.spin(17, kNoBet, std::nullopt);
    FiguresWindow window(table, live.played, live.clock, live.money);
    window.sessionsPage().readFolder();
    list(window)->item(1)->setSelected(true);
    window.findChild<QPushButton*>(QStringLiteral("OpenSession"))->click();
    EXPECT_TRUE(window.showingPast());
    EXPECT_EQ(window.figure(Shown::SpinsEntered), QStringLiteral("3"));
    EXPECT_EQ(window.figure(Figure::HitsAndMisses),
              QString::fromStdString(wonLostText(hitFigures(2, 3))));
    EXPECT_EQ(window.figure(Shown::TimePlayed), QStringLiteral("0 min"))
        << "3 spins a second apart";
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("PastSession"))
                    ->text()
                    .contains(QStringLiteral("2026-12-15 21:04 at Salon 1")));
    EXPECT_FALSE(window.findChild<QLineEdit*>(QStringLiteral("SpinEntry"))->isEnabled());
    live.spin(4, kNoBet, std::nullopt);
    window.refresh();
    EXPECT_EQ(window.figure(Shown::SpinsEntered), QStringLiteral("3"))
        << "a spin here changes it not";

    window.findChild<QPushButton*>(QStringLiteral("BackToThisSession"))->click();
    EXPECT_FALSE(window.showingPast());
    EXPECT_EQ(window.figure(Shown::SpinsEntered), QStringLiteral("2"));
    EXPECT_TRUE(window.findChild<QLineEdit*>(QStringLiteral("SpinEntry"))->isEnabled());
}

TEST_F(SessionsPageTest, SaysWhyThereIsNoList) {
    table.folder.reset();
    const auto state = [](const FiguresWindow& window) {
        return window.findChild<QLabel*>(QStringLiteral("SessionsState"))->text();
    };
    FiguresWindow none(table, live.played, live.clock, live.money);
    none.sessionsPage().readFolder();
    EXPECT_EQ(list(none)->count(), 0);
    EXPECT_EQ(state(none), QStringLiteral("No journal is kept: started with --no-journal."));
    table.folder = folder.root() / "not yet";
    FiguresWindow notYet(table, live.played, live.clock, live.money);
    notYet.sessionsPage().readFolder();
    EXPECT_EQ(list(notYet)->count(), 0);
    EXPECT_TRUE(state(notYet).startsWith(QStringLiteral("No session kept yet:")))
        << state(notYet).toStdString();
    table.folder = folder.root();
    // A record that cannot be true is listed with its problem, and pooled without it.
    folder.write("2026-12-17_09-00-00.txt", "5\r\n");
    folder.write("2026-12-17_09-00-00" + std::string(kRecordNameEnd),
                 std::string(kRecordHeader) + "2026-12-17 09:00:00,5,Red,lost,,,\n");
    FiguresWindow bad(table, live.played, live.clock, live.money);
    bad.sessionsPage().readFolder();
    ASSERT_EQ(list(bad)->count(), 4);
    EXPECT_TRUE(list(bad)->item(0)->text().contains(QStringLiteral("not read whole")))
        << list(bad)->item(0)->text().toStdString();
    EXPECT_EQ(bad.sessionsPage().figure(SessionsPage::Shown::Bets),
              QString::fromStdString(wonLostText(hitFigures(2, 5))));
}

}  // namespace
}  // namespace kelvash
