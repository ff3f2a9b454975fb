/*
 * Sets progress on gauge widgets and checks the result two ways: the value read back, and single
 * pixels of the widget grabbed into an image. The pixel checks fix where the fill ends, with a
 * frame and without.
 */
#include "gauge.h"

#include <QImage>

#include <gtest/gtest.h>

namespace kelvash {
namespace {

struct GaugeCase {
    int set;
    int progress;
};

TEST(Gauge, ProgressIsClampedTo0Through100) {
    GaugeWidget gauge(nullptr, QRect(0, 0, 86, 14), QStringLiteral("g"), Qt::red, Qt::black, true);
    for (const GaugeCase& c :
         {GaugeCase{50, 50}, {103, 100}, {-4, 0}, {100, 100}, {0, 0}, {2147483647, 100}}) {
        // One widget takes the values in turn, so each result must replace the last: 103 gives
        // 100, then -4 gives 0.
        gauge.setProgress(c.set);
        EXPECT_EQ(gauge.progress(), c.progress) << c.set;
    }
}

TEST(Gauge, FillsItsFractionOfTheInnerWidth) {
    // Framed: one black pixel all round, then 84 inner columns.
    GaugeWidget framed(nullptr, QRect(0, 0, 86, 14), QStringLiteral("g"), Qt::red, Qt::blue, true);
    framed.setProgress(50);
    const QImage image = framed.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 7), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(85, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(1, 7), QColor(Qt::red));
    // Half of 84 columns is 42. Column 0 is frame, so the fill covers x = 1 to 42.
    EXPECT_EQ(image.pixelColor(42, 7), QColor(Qt::red));   // the 42nd inner column
    EXPECT_EQ(image.pixelColor(43, 7), QColor(Qt::blue));  // the 43rd
    EXPECT_EQ(image.pixelColor(84, 12), QColor(Qt::blue));

    GaugeWidget bare(nullptr, QRect(0, 0, 441, 9), QStringLiteral("g"), Qt::red, Qt::black, false);
    bare.setProgress(100);
    const QImage full = bare.grab().toImage();
    EXPECT_EQ(full.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(full.pixelColor(440, 8), QColor(Qt::red));
    // Lowering the progress must repaint the widget, down to its first column.
    bare.setProgress(0);
    EXPECT_EQ(bare.grab().toImage().pixelColor(0, 0), QColor(Qt::black));
}

}  // namespace
}  // namespace kelvash
