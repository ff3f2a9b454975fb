// The drawn pictures: their sizes, the colours the window's look fixes, and how the pictures
// fit the controls laid over or under them.

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "layout.h"
#include "pictures.h"
#include "roulette.h"

namespace kelvash::pictures {
namespace {

const QRgb kGround = qRgb(127, 127, 127);

// Points inside a tile's oval but clear of the figures in its middle.
constexpr std::array<QPoint, 3> kOvalPoints{{{16, 3}, {16, 21}, {4, 12}}};
constexpr std::array<QPoint, 4> kTileCorners{{{0, 0}, {32, 0}, {0, 24}, {32, 24}}};

struct TileLook {
    QRgb oval;
    std::function<bool(QRgb)> figures;
};

TileLook expectedLook(int n) {
    switch (NumberColour(n)) {
        case Colour::Red:
            return {qRgb(255, 144, 0), [](QRgb p) { return p == qRgb(0, 0, 0); }};
        case Colour::Black:
            return {qRgb(0, 0, 0), [](QRgb p) { return p == qRgb(255, 246, 0); }};
        case Colour::Green:
            break;
    }
    // Any clearly dark green will do for zero's figures.
    return {qRgb(96, 255, 0), [](QRgb p) {
                return qGreen(p) > 40 && qGreen(p) < 160 && qRed(p) < 40 && qBlue(p) < 40;
            }};
}

bool anyPixel(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(image.pixel(x, y))) {
                return true;
            }
        }
    }
    return false;
}

int brightest(const QImage& image, const QRect& area) {
    int level = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            level = std::max({level, qRed(p), qGreen(p), qBlue(p)});
        }
    }
    return level;
}

bool nearBlack(QRgb pixel) {
    return qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) < 40;
}

TEST(PicturesTest, EveryPictureHasItsSize) {
    struct Case {
        std::string name;
        QImage image;
        QSize size;
    };
    std::vector<Case> cases{{"unlitTile", unlitTile(), {33, 25}},
                            {"betStrip", betStrip(), {500, 40}},
                            {"banner", banner(), {456, 80}},
                            {"icon", icon(), {32, 32}}};
    for (int n = kMinNumber; n <= kMaxNumber; ++n) {
        cases.push_back({"litTile " + std::to_string(n), litTile(n), {33, 25}});
    }
    for (BetCode code = 0; code < kBetCount; ++code) {
        cases.push_back({"betPicture " + std::to_string(code), betPicture(code), {42, 21}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.image.size(), c.size);
    }
}

TEST(PicturesTest, LitTileIsAnOvalInTheNumbersColourOnGrey) {
    for (int n = kMinNumber; n <= kMaxNumber; ++n) {
        SCOPED_TRACE(n);
        const QImage tile = litTile(n);
        const TileLook look = expectedLook(n);
        for (const QPoint corner : kTileCorners) {
            EXPECT_EQ(tile.pixel(corner), kGround) << corner.x() << "," << corner.y();
        }
        for (const QPoint inside : kOvalPoints) {
            EXPECT_EQ(tile.pixel(inside), look.oval) << inside.x() << "," << inside.y();
        }
        EXPECT_TRUE(anyPixel(tile, QRect(8, 6, 17, 13), look.figures)) << "figures";
    }
}

TEST(PicturesTest, TilesOfDifferentNumbersDiffer) {
    // Two numbers of one colour share the oval, so only their figures tell them apart.
    EXPECT_NE(litTile(1), litTile(3));
    EXPECT_NE(litTile(2), litTile(20));
}

TEST(PicturesTest, NoTileForANonNumber) {
    for (const int n : {-1, 37}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(litTile(n).isNull());
    }
}

TEST(PicturesTest, UnlitTileIsASilverOvalWithAWhiteCross) {
    const QImage tile = unlitTile();
    for (const QPoint corner : kTileCorners) {
        EXPECT_EQ(tile.pixel(corner), kGround) << corner.x() << "," << corner.y();
    }
    for (const QPoint inside : kOvalPoints) {
        EXPECT_EQ(tile.pixel(inside), qRgb(192, 192, 192)) << inside.x() << "," << inside.y();
    }
    EXPECT_EQ(tile.pixel(16, 12), qRgb(255, 255, 255)) << "the cross meets in the middle";
}

TEST(PicturesTest, NoBetPictureForACodeThatNamesNoBet) {
    for (const BetCode code : {kNoBet, kBetCount, -7, 100}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(betPicture(code).isNull());
    }
}

TEST(PicturesTest, BetPictureIsBrightLetteringOnNearBlack) {
    struct Case {
        BetCode code;
        std::function<bool(QRgb)> lettering;
    };
    const auto yellow = [](QRgb p) { return p == qRgb(255, 246, 0); };
    const auto red = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; };
    const auto white = [](QRgb p) { return p == qRgb(255, 255, 255); };
    const std::array<Case, kBetCount> cases{{{kBet_1_18, yellow},
                                             {kBetEven, yellow},
                                             {kBetRed, red},
                                             {kBetBlack, white},
                                             {kBetOdd, yellow},
                                             {kBet_19_36, yellow}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QImage picture = betPicture(c.code);
        for (const QPoint corner : {QPoint(0, 0), QPoint(41, 0), QPoint(0, 20), QPoint(41, 20)}) {
            EXPECT_TRUE(nearBlack(picture.pixel(corner))) << corner.x() << "," << corner.y();
        }
        EXPECT_TRUE(anyPixel(picture, picture.rect(), c.lettering));
    }
}

// Where the window puts the current number, as seen from the strip.
constexpr QRect kCurrentNumber = layout::onBetStrip(layout::kCurrentNum);

TEST(PicturesTest, BetPicturesCoverTheirSlotsOfTheStrip) {
    const QImage strip = betStrip();
    for (BetCode code = 0; code < kBetCount; ++code) {
        SCOPED_TRACE(code);
        const QImage picture = betPicture(code);
        const QPoint place =
            layout::onBetStrip(layout::kBetPictures[static_cast<std::size_t>(code)]).topLeft();
        // The slot's rounded corners meet the bar at the same pixels in both pictures.
        for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(41, 0), QPoint(40, 1),
                               QPoint(0, 20), QPoint(1, 19), QPoint(41, 20), QPoint(40, 19)}) {
            EXPECT_EQ(strip.pixel(place + p), picture.pixel(p)) << p.x() << "," << p.y();
        }
        // The unlit lettering is dim: nothing in the slot comes near the lit picture's light.
        const QRect slot(place, picture.size());
        EXPECT_LT(brightest(strip, slot), 128);
        EXPECT_GT(brightest(picture, picture.rect()), 200);
    }
}

TEST(PicturesTest, CurrentNumberSitsInsideTheRoundSlot) {
    const QImage strip = betStrip();
    const QRect around = kCurrentNumber.adjusted(-1, -1, 1, 1);
    // The label's black box with a pixel to spare lies on the slot's plain ground, clear of its
    // rim and of the bar around it.
    const QRgb slot = strip.pixel(kCurrentNumber.center());
    EXPECT_TRUE(nearBlack(slot));
    EXPECT_NE(slot, qRgb(0, 0, 0)) << "the slot stands out from the black bar";
    EXPECT_FALSE(anyPixel(strip, around, [&](QRgb p) { return p != slot; }));
    EXPECT_EQ(strip.pixel(0, 0), kGround);
    EXPECT_EQ(strip.pixel(0, 39), kGround);
}

TEST(PicturesTest, BannerLeavesTheHeaderControlsReadable) {
    const QImage image = banner();
    // The black "Log  >>" caption stands on a light, plain ground.
    const QRect logCaption(264, 63, 45, 8);
    EXPECT_FALSE(anyPixel(image, logCaption, [](QRgb p) { return qGray(p) < 110; }));
    // Nothing bright under the mode buttons and between them and the log button.
    EXPECT_LT(brightest(image, QRect(260, 39, 181, 16)), 100);
    // The name is drawn in white somewhere on the band.
    EXPECT_TRUE(
        anyPixel(image, QRect(0, 0, 260, 56), [](QRgb p) { return p == qRgb(255, 255, 255); }));
}

// Callers cache the pictures, so a second call must not give a different one.
TEST(PicturesTest, PicturesAreTheSameOnEveryCall) {
    EXPECT_EQ(banner(), banner());
    EXPECT_EQ(icon(), icon());
}

TEST(PicturesTest, IconIsAWhiteLetterOnBlackInPaletteGreys) {
    const QImage image = icon();
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)}) {
        EXPECT_EQ(image.pixel(corner), qRgb(0, 0, 0)) << corner.x() << "," << corner.y();
    }
    EXPECT_TRUE(anyPixel(image, image.rect(), [](QRgb p) { return p == qRgb(255, 255, 255); }));
    EXPECT_FALSE(anyPixel(image, image.rect(), [](QRgb p) {
        const int grey = qRed(p);
        const bool palette = grey == 0 || grey == 128 || grey == 192 || grey == 255;
        return !palette || qGreen(p) != grey || qBlue(p) != grey;
    }));
}

}  // namespace
}  // namespace kelvash::pictures
