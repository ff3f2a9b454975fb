// Where the window opens on screens of every size.

#include "placement.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace kelvash {
namespace {

struct PlacementCase {
    const char* name;
    QRect frame;      // the window's frame at its fixed place
    QRect available;  // the screen less its panels, in the window's pixels
    QPoint expected;
};

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, FixedPlaceOrJustInside) {
    const PlacementCase& c = GetParam();
    const QPoint place = placeWithin(c.frame, c.available);
    EXPECT_EQ(place, c.expected) << place.x() << "," << place.y();
    if (c.frame.width() <= c.available.width() && c.frame.height() <= c.available.height()) {
        EXPECT_TRUE(c.available.contains(QRect(place, c.frame.size())));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Placement,
    testing::Values(
        PlacementCase{"FitsAtItsPlace", {314, 168, 443, 282}, {0, 0, 1024, 768}, {314, 168}},
        // 2x on 1280 x 1024: 640 x 512 in the window's pixels; it moves left only.
        PlacementCase{"ScaledTwice", {314, 168, 443, 282}, {0, 0, 640, 512}, {197, 168}},
        PlacementCase{"ScaledTwiceUnderAPanel", {314, 168, 443, 282}, {0, 0, 640, 400}, {197, 118}},
        PlacementCase{"PanelsAtTheTopLeft", {10, 5, 443, 282}, {48, 24, 976, 744}, {48, 24}},
        // Wider than the screen: the title bar's left end stays on it.
        PlacementCase{"WiderThanTheScreen", {314, 168, 443, 282}, {0, 0, 400, 300}, {0, 18}}),
    test::CaseName());

struct BesideCase {
    const char* name;
    QRect main;       // the main window's frame
    QRect available;  // the screen less its panels, in the windows' pixels
    QRect expected;   // the companion's frame, wanting 520 x 640 and needing 300 x 240
    bool clear;       // whether it can keep clear of the main window
};

class Beside : public testing::TestWithParam<BesideCase> {};

TEST_P(Beside, OpensBesideTheMainWindow) {
    const BesideCase& c = GetParam();
    const QRect frame = placeBeside(c.main, {520, 640}, {300, 240}, c.available);
    EXPECT_EQ(frame, c.expected) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                 << frame.height();
    EXPECT_TRUE(c.available.contains(frame));
    EXPECT_EQ(!frame.intersects(c.main), c.clear);
}

// The main window stands at (314, 168), 441 x 256; 1366 x 768 at 1.5 is 910 x 512 in the
// windows' pixels, and 1920 x 1080 at 2 is 960 x 540.
INSTANTIATE_TEST_SUITE_P(
    Screens, Beside,
    testing::Values(
        BesideCase{
            "RightAtOneTimes", {314, 168, 441, 256}, {0, 0, 1366, 768}, {755, 128, 520, 640}, true},
        BesideCase{"RightUnderPanels",
                   {314, 168, 441, 256},
                   {48, 24, 1318, 744},
                   {755, 128, 520, 640},
                   true},
        BesideCase{
            "LeftAtOneAndAHalf", {314, 168, 441, 256}, {0, 0, 910, 512}, {0, 0, 314, 512}, true},
        BesideCase{"LeftAtTwice", {314, 168, 441, 256}, {0, 0, 960, 540}, {0, 0, 314, 540}, true},
        BesideCase{"BelowWhereTheSidesAreNarrow",
                   {100, 0, 441, 256},
                   {0, 0, 800, 900},
                   {100, 256, 520, 640},
                   true},
        // Left holds the least but above holds more of what it wants.
        BesideCase{"AboveWithTheMostRoom",
                   {300, 600, 441, 256},
                   {0, 0, 1000, 856},
                   {300, 0, 520, 600},
                   true},
        // No side holds 300 x 240: the least size, on the largest side, inside the screen.
        BesideCase{
            "NoSideIsLargeEnough", {0, 0, 441, 256}, {0, 0, 600, 400}, {0, 160, 300, 240}, false}),
    test::CaseName());

}  // namespace
}  // namespace kelvash
