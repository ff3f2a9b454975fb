// Qt's messages while the window starts: held back, then passed on in order, or dropped.

#include "held_messages.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kelvash {
namespace {

Q_LOGGING_CATEGORY(platformCategory, "qt.qpa.held")

using Told = std::pair<QString, QString>;  // category, message

// A message handler is a plain function and can't capture a test's state, so what it records lives
// here, shared by the tests and cleared before each.
std::vector<Told> told;

void record(QtMsgType /*type*/, const QMessageLogContext& context, const QString& message) {
    told.emplace_back(QString::fromUtf8(context.category), message);
}

// Installs the recorder as Qt's handler, and puts back the one before.
class Recorded : public testing::Test {
  protected:
    void SetUp() override {
        told.clear();
        // Runs before the test body, so the recorder is already Qt's handler when a HeldMessages
        // is made and is the one that gets what it passes on.
        before_ = qInstallMessageHandler(record);
    }
    void TearDown() override { qInstallMessageHandler(before_); }

  private:
    QtMessageHandler before_ = nullptr;
};

TEST_F(Recorded, PassedOnInOrderWhenReleased) {
    HeldMessages held;
    qWarning("first");
    qCWarning(platformCategory) << "could not connect";
    qCWarning(platformCategory) << "later";
    EXPECT_TRUE(told.empty());
    // Skips "first", which came earlier but in the default category, and is asked before the
    // release, while all three are still held.
    EXPECT_EQ(held.firstFromThePlatform(), QStringLiteral("could not connect"));
    held.release();
    qWarning("after");
    EXPECT_EQ(told, (std::vector<Told>{
                        {QStringLiteral("default"), QStringLiteral("first")},
                        {QStringLiteral("qt.qpa.held"), QStringLiteral("could not connect")},
                        {QStringLiteral("qt.qpa.held"), QStringLiteral("later")},
                        {QStringLiteral("default"), QStringLiteral("after")}}));
}

TEST_F(Recorded, DroppedWhenNotReleased) {
    {
        HeldMessages held;
        qWarning("dropped");
        EXPECT_TRUE(held.firstFromThePlatform().isEmpty()) << "not the platform's";
    }
    // The scope above has ended without release(), so "dropped" is lost, yet this message must
    // reach the recorder: destruction alone ends the holding.
    qWarning("after");
    EXPECT_EQ(told, (std::vector<Told>{{QStringLiteral("default"), QStringLiteral("after")}}));
}

}  // namespace
}  // namespace kelvash
