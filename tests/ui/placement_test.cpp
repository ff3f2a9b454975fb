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

}  // namespace
}  // namespace kelvash
