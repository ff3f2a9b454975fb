// The display platform the window starts on.

#include "launch.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace kelvash {
namespace {

struct PlatformCase {
    const char* name;
    const char* qpaPlatform;
    const char* display;
    const char* waylandDisplay;
    const char* platform;  // empty: no display, with a reason
};

class Platform : public testing::TestWithParam<PlatformCase> {};

TEST_P(Platform, ChosenFromTheEnvironment) {
    const PlatformCase& c = GetParam();
    const PlatformChoice choice =
        choosePlatform(QString::fromLatin1(c.qpaPlatform), QString::fromLatin1(c.display),
                       QString::fromLatin1(c.waylandDisplay));
    EXPECT_EQ(choice.platform, QString::fromLatin1(c.platform));
    EXPECT_EQ(choice.why.isEmpty(), !choice.platform.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Environments, Platform,
                         testing::Values(
                             // On a Wayland desktop with XWayland, X keeps the window on top.
                             PlatformCase{"WaylandWithXWayland", "", ":0", "wayland-0", "xcb"},
                             PlatformCase{"X11", "", ":1", "", "xcb"},
                             PlatformCase{"WaylandOnly", "", "", "wayland-0", "wayland"},
                             PlatformCase{"UsersChoiceStands", "wayland", ":0", "wayland-0",
                                          "wayland"},
                             PlatformCase{"Offscreen", "offscreen", "", "", "offscreen"},
                             PlatformCase{"NoDisplayAtAll", "", "", "", ""},
                             PlatformCase{"XcbWithoutAnXServer", "xcb", "", "wayland-0", ""}),
                         test::CaseName());

struct StartCase {
    const char* name;
    const char* chosen;
    const char* startedOn;  // as QGuiApplication names it
    bool onChosen;
};

class Start : public testing::TestWithParam<StartCase> {};

// Qt tries the chosen platforms first; only when it starts on none of them has the window no
// display.
TEST_P(Start, OnAChosenPlatformOrNone) {
    const StartCase& c = GetParam();
    const QString chosen = QString::fromLatin1(c.chosen);
    EXPECT_TRUE(platformsToTry(chosen).startsWith(chosen + u';'));
    EXPECT_EQ(startedOnChosen(chosen, QString::fromLatin1(c.startedOn)), c.onChosen);
}

INSTANTIATE_TEST_SUITE_P(Platforms, Start,
                         testing::Values(StartCase{"X", "xcb", "xcb", true},
                                         StartCase{"NoXServer", "xcb", "minimal", false},
                                         StartCase{"NoCompositor", "wayland", "minimal", false},
                                         StartCase{"WithOptions", "xcb:nograb", "xcb", true},
                                         StartCase{"SecondOfAList", "wayland;xcb", "xcb", true},
                                         StartCase{"NamedInCapitals", "Wayland", "wayland", true},
                                         StartCase{"OffscreenAsked", "offscreen", "offscreen",
                                                   true},
                                         StartCase{"MinimalAsked", "minimal", "minimal", true}),
                         test::CaseName());

}  // namespace
}  // namespace kelvash
