// What a screen reader finds in the window, through QAccessible: names and roles of the
// controls, the history read with numbers and colours, the lit bet, and tiles pressed.

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include "fake_services.h"
#include "kelvash_window.h"
#include "virtual_scheduler.h"

namespace kelvash {
namespace {

using test::RecordingErrorBox;
using test::ScriptedSaveDialog;

// The window and the scheduler are tied both ways: the window is given the scheduler among its
// services, and the scheduler is given the window as its sink before the window is shown. A test
// then moves a calculation on by hand with finishRuns.
class AccessibleWindow : public testing::Test {
  protected:
    AccessibleWindow() : window(WindowServices{&scheduler, &scheduler, &errorBox, &dialog}) {
        scheduler.setSink(&window);
        window.show();
    }

    // Looks the widget up by its object name. An unknown name is recorded as a failure and gives
    // null without ending the test, so a caller that goes on must check; nameOf does not, and
    // needs a name that exists.
    QAccessibleInterface* accessible(const char* name) {
        auto* widget = window.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget == nullptr ? nullptr : QAccessible::queryAccessibleInterface(widget);
    }
    QString nameOf(const char* control) { return accessible(control)->text(QAccessible::Name); }

    // The guard keeps a calculation that never ends from hanging the test: after 100000 steps this
    // returns without a word, and the caller's own checks have to notice.
    void finishRuns() {
        for (int guard = 0; guard < 100000 && calculationRunning(scheduler); ++guard) {
            scheduler.step();
        }
    }

    // These three stand before the window because its constructor takes their addresses. Members
    // are destroyed in reverse order, so the window also goes first, while they still exist.
    VirtualScheduler scheduler;
    RecordingErrorBox errorBox;
    ScriptedSaveDialog dialog;
    TKelvash_3 window;
};

struct NamedRole {
    const char* control;
    QAccessible::Role role;
    const char* name;
};

TEST_F(AccessibleWindow, ControlsHaveNamesAndRoles) {
    const NamedRole expected[] = {
        {"Num_17", QAccessible::Button, "17"},
        {"Num_0", QAccessible::Button, "0"},
        {"ReCalculate", QAccessible::Button, "Re-Calculate"},
        {"SaveLog", QAccessible::Button, "Log"},
        {"TrackBar1", QAccessible::Slider, "Safe Level"},
        {"CatchingRows", QAccessible::CheckBox, "Cat.Rows"},
        {"Mode2", QAccessible::RadioButton, "Mode2"},
        {"Image38", QAccessible::Graphic, "Kelvash 3.5"},
        {"Bet_Red", QAccessible::Graphic, "Red"},
        {"Bet_19_36", QAccessible::Graphic, "19-36"},
        {"CGauge1", QAccessible::ProgressBar, "Calculation"},
        {"Current_Num", QAccessible::StaticText, "Current number"},
        {"Label2", QAccessible::StaticText, "Safe Level"},
        {"His1", QAccessible::StaticText, "empty"},
    };
    for (const NamedRole& c : expected) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* control = accessible(c.control);
        // Ends the test here, since the next lines read through the pointer.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->role(), c.role);
        EXPECT_EQ(control->text(QAccessible::Name), QString::fromLatin1(c.name));
    }
}

// Pressing a tile through its accessible action enters the number as a click does; the strip
// is read with numbers and colours, and only the lit bet is there to be read.
TEST_F(AccessibleWindow, PressingTilesPlaysAndTheRecommendationIsRead) {
    const int spins[] = {17, 0, 32, 21, 8, 36, 19};
    for (int n : spins) {
        const QByteArray name = "Num_" + QByteArray::number(n);
        QAccessibleInterface* tile = accessible(name.constData());
        ASSERT_TRUE(tile->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        tile->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Asked before finishRuns, while the calculation begun by the press still runs. Tile 1 is
        // never among the spins, so this shows that the lock covers more than the pressed tile.
        EXPECT_TRUE(accessible("Num_1")->actionInterface()->actionNames().isEmpty())
            << "a locked board offers no press";
        // Unlocks the board; without it the next tile would offer no press action and the
        // assertion above would fail.
        finishRuns();
    }
    EXPECT_EQ(window.engine().state().NumbersList2.size(), std::size(spins));
    // The strip runs from the newest spin to the oldest: of the seven presses, 19 came last and is
    // at the first place, 0 came second and is at the sixth, 17 came first and is at the seventh.
    // The eighth place is still unfilled.
    EXPECT_EQ(nameOf("His1"), QStringLiteral("19, red"));
    EXPECT_EQ(nameOf("His2"), QStringLiteral("36, red"));
    EXPECT_EQ(nameOf("His6"), QStringLiteral("0, green"));
    EXPECT_EQ(nameOf("His7"), QStringLiteral("17, black"));
    EXPECT_EQ(nameOf("His8"), QStringLiteral("empty"));

    // The seventh spin was judged and a bet lit: only its picture can be read.
    const BetCode lit = window.engine().state().Current_Bet;
    ASSERT_TRUE(isBetCode(lit));
    int readable = 0;
    for (BetCode code = 0; code < kBetCount; ++code) {
        const std::string name{betPictureName(code)};
        // A hidden picture still has an accessible interface, so it is the invisible state that
        // tells whether it can be read.
        if (!accessible(name.c_str())->state().invisible) {
            ++readable;
            EXPECT_EQ(code, lit);
            EXPECT_EQ(nameOf(name.c_str()),
                      QString::fromLatin1(betCaption(lit).data(),
                                          static_cast<qsizetype>(betCaption(lit).size())));
        }
    }
    // Catches the case of no picture showing, which the checks inside the loop would pass over.
    EXPECT_EQ(readable, 1);
}

}  // namespace
}  // namespace kelvash
