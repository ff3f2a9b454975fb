/*
 * Checks the error box from its wording up to a real box closed by a click, along with guarded,
 * which runs a handler's body and turns what it throws into a message. Text and title rules are
 * tables of cases. For guarded, a recording box keeps messages and parents for comparison, and a
 * throwing one shows what happens when the box itself fails. The last test alone puts a real
 * message box on the screen, with a timer to press OK.
 */
#include "error_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_name.h"
#include "fake_services.h"

namespace kelvash {
namespace {

using test::RecordingErrorBox;

struct FullStopCase {
    const char* message;
    const char* shown;
};
// GoogleTest finds this by the argument's namespace, so it must stay beside the struct; failures
// then name the message instead of dumping the struct's bytes.
void PrintTo(const FullStopCase& c, std::ostream* os) {
    *os << '"' << c.message << '"';
}

class ErrorBoxText : public testing::TestWithParam<FullStopCase> {};

TEST_P(ErrorBoxText, AppendsAFullStopOnlyAfterCharactersAboveIt) {
    EXPECT_EQ(errorBoxText(QString::fromLatin1(GetParam().message)),
              QString::fromLatin1(GetParam().shown));
}

// The last character is compared with the full stop by its code, 46. The slash, 47, is the nearest
// above and gets a stop; the hyphen, 45, is the nearest below and gets none, like the comma, 44.
// An empty message stays empty.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxText,
    testing::Values(FullStopCase{"abc", "abc."}, FullStopCase{"x1", "x1."},
                    FullStopCase{"a:", "a:."}, FullStopCase{"a/", "a/."}, FullStopCase{"a.", "a."},
                    FullStopCase{"a ", "a "}, FullStopCase{"a,", "a,"}, FullStopCase{"a)", "a)"},
                    FullStopCase{"a!", "a!"}, FullStopCase{"a-", "a-"}, FullStopCase{"", ""},
                    FullStopCase{"Stream write error", "Stream write error."}));

struct TitleCase {
    const char* executable;
    const char* title;
};
void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.executable;
}

class ErrorBoxTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(ErrorBoxTitle, IsTheExecutableNameUpToTheFirstDot) {
    EXPECT_EQ(errorBoxTitleFor(QString::fromLatin1(GetParam().executable)),
              QString::fromLatin1(GetParam().title));
}

// The folders are dropped before the first dot is looked for: in the last case the dot in "a.b"
// does not count, and "kelvash.1.old" is cut to "kelvash", not to "kelvash.1".
INSTANTIATE_TEST_SUITE_P(Executables, ErrorBoxTitle,
                         testing::Values(TitleCase{"/usr/bin/kelvash", "kelvash"},
                                         TitleCase{"./kelvash", "kelvash"},
                                         TitleCase{"/opt/app/kelvash.exe", "kelvash"},
                                         TitleCase{"/home/a.b/kelvash.1.old", "kelvash"}));

// The title follows the running program, so renaming the test executable breaks this test and the
// modal box's one below.
TEST(ErrorBoxTitleOfThisProgram, IsTheTestExecutablesName) {
    EXPECT_EQ(errorBoxTitle(), QStringLiteral("ui_tests"));
}

TEST(ErrorBox, IsAModalErrorWithOneOkButtonAndThePlainMessage) {
    QWidget parent;
    const auto box = makeErrorBox(&parent, QStringLiteral("Cannot create file /tmp/<b>x</b>/log"));

    EXPECT_EQ(box->parentWidget(), &parent);
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("ui_tests"));
    EXPECT_EQ(box->text(), QStringLiteral("Cannot create file /tmp/<b>x</b>/log."));
    // With Qt's automatic format the tags in the path could be taken as markup and vanish from the
    // message; plain text shows them as they are.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
}

struct ThrownCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the cases capture nothing.
    void (*raise)();
    const char* message;
};
void PrintTo(const ThrownCase& c, std::ostream* os) {
    *os << c.name;
}

class ErrorBoxGuarded : public testing::TestWithParam<ThrownCase> {};

TEST_P(ErrorBoxGuarded, EndsTheHandlerAndShowsItsErrorOnce) {
    RecordingErrorBox box;
    QWidget parent;
    std::vector<std::string> steps;

    guarded(box, &parent, [&] {
        steps.emplace_back("before");
        GetParam().raise();
        steps.emplace_back("after");
    });
    steps.emplace_back("next event");

    // The throw skips "after", and control goes on behind guarded as if the handler had returned.
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "next event"}));
    // The text arrives without an added full stop: guarded passes it on as thrown, and the stop
    // belongs to the real box.
    EXPECT_EQ(box.messages, std::vector<QString>{QString::fromLatin1(GetParam().message)});
    EXPECT_EQ(box.parents, std::vector<QWidget*>{&parent});
}

// One case for each kind of throw: the program's own error, a standard exception, and a value with
// no message of its own, for which a fixed text is shown.
INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorBoxGuarded,
    testing::Values(ThrownCase{"KelvashError",
                               [] { throw KelvashError("Cannot create file /x/log.txt"); },
                               "Cannot create file /x/log.txt"},
                    ThrownCase{"StandardError", [] { throw std::out_of_range("vector index"); },
                               "vector index"},
                    ThrownCase{"NotAnException", [] { throw 42; }, "Unknown error"}),
    test::CaseName());

TEST(ErrorBoxGuardedHandler, ThatSucceedsShowsNothing) {
    RecordingErrorBox box;
    bool ran = false;

    guarded(box, nullptr, [&] { ran = true; });

    EXPECT_TRUE(ran);
    EXPECT_TRUE(box.messages.empty());
}

TEST(ErrorBoxGuardedHandler, LetsNothingEscapeEvenFromTheBox) {
    class ThrowingErrorBox : public ErrorBox {
      public:
        void show(QWidget*, const QString&) override {
            ++shown;
            throw std::runtime_error("box failed");
        }
        int shown = 0;
    } box;

    guarded(box, nullptr, [] { throw KelvashError("Stream write error"); });

    // The box was tried once and not again after it failed; had its exception escaped guarded, the
    // test would have ended before this line.
    EXPECT_EQ(box.shown, 1);
}

TEST(ErrorBoxShown, ClosesWithOkAndReturns) {
    MessageBoxErrorBox box;
    QString seenText;
    // Must be queued before show, which returns only once the box is closed. The timer fires
    // inside the box's own event loop and clicks OK there; without it the test would wait for
    // ever.
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* shown = qobject_cast<QMessageBox*>(window);
            if (shown != nullptr && shown->isVisible()) {
                seenText = shown->text();
                shown->button(QMessageBox::Ok)->click();
            }
        }
    });

    box.show(nullptr, QStringLiteral("Stream write error"));

    EXPECT_EQ(seenText, QStringLiteral("Stream write error."));
}

}  // namespace
}  // namespace kelvash
