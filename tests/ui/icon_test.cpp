// The icon at any size: the same drawing, square at the asked side, in the palette's greys, and
// paintIcon() as its one source, confined to the box it is given.

#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "pictures.h"

namespace kelvash::pictures {
namespace {

constexpr std::array<int, 6> kDesktopSides{16, 32, 48, 64, 128, 256};

bool isPaletteGrey(QRgb p) {
    const int grey = qRed(p);
    const bool palette = grey == 0 || grey == 128 || grey == 192 || grey == 255;
    return palette && qGreen(p) == grey && qBlue(p) == grey;
}

// The smallest rectangle holding every pixel that is not black.
QRect inkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(0, 0, 0)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

TEST(IconTest, EverySideIsAWhiteLetterOnBlackInPaletteGreys) {
    for (const int side : kDesktopSides) {
        SCOPED_TRACE(side);
        const QImage image = icon(side);
        ASSERT_EQ(image.size(), QSize(side, side));
        const int last = side - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last)}) {
            EXPECT_EQ(image.pixel(corner), qRgb(0, 0, 0)) << corner.x() << "," << corner.y();
        }
        int white = 0;
        int offPalette = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const QRgb p = image.pixel(x, y);
                white += p == qRgb(255, 255, 255) ? 1 : 0;
                offPalette += isPaletteGrey(p) ? 0 : 1;
            }
        }
        EXPECT_GT(white, 0);
        EXPECT_EQ(offPalette, 0);
    }
}

// The letter spans the same share of the square at every side: an edge may move by the pixel
// that rounding to the palette's greys can take or add, and by one more for the thin tips of the
// teeth that fade out below half a pixel.
TEST(IconTest, TheLetterScalesWithTheSide) {
    const QImage large = icon(256);
    const QRectF reference = inkBox(large);
    ASSERT_FALSE(reference.isEmpty());
    for (const int side : kDesktopSides) {
        SCOPED_TRACE(side);
        const QRect box = inkBox(icon(side));
        const double scale = side / 256.0;
        const double slack = 2.0 + 2.0 * scale;
        EXPECT_NEAR(box.left(), reference.left() * scale, slack);
        EXPECT_NEAR(box.top(), reference.top() * scale, slack);
        EXPECT_NEAR(box.right() + 1, (reference.right() + 1) * scale, slack);
        EXPECT_NEAR(box.bottom() + 1, (reference.bottom() + 1) * scale, slack);
    }
}

TEST(IconTest, PaintIconFillsOnlyItsBoxAndIsTheSourceOfIcon) {
    const QRgb marker = qRgb(10, 200, 30);
    QImage canvas(100, 60, QImage::Format_RGB32);
    canvas.fill(marker);
    const QRect box(20, 10, 40, 40);
    QPainter painter(&canvas);
    const QPainter::RenderHints hintsBefore = painter.renderHints();
    paintIcon(painter, QRectF(box));
    EXPECT_EQ(painter.renderHints(), hintsBefore);
    painter.end();

    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (!box.contains(x, y)) {
                ASSERT_EQ(canvas.pixel(x, y), marker) << x << "," << y;
            }
        }
    }
    // Rounded to the palette's greys as icon() does, the box holds icon(40) exactly.
    const QImage expected = icon(box.width());
    int differing = 0;
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) {
            const int level = qGray(canvas.pixel(box.x() + x, box.y() + y));
            // The nearest grey, the darker one on a tie.
            const int nearest = level <= 64 ? 0 : level <= 160 ? 128 : level < 224 ? 192 : 255;
            differing += qRgb(nearest, nearest, nearest) == expected.pixel(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(IconTest, ASideBelowOneGivesANullImage) {
    for (const int side : {0, -1, -32}) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(icon(side).isNull());
    }
}

}  // namespace
}  // namespace kelvash::pictures
