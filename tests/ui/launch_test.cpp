// The display platform the window starts on.

#include "launch.h"

#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "case_name.h"

namespace kelvash {
namespace {

// The three middle fields go to choosePlatform in this order: the platform asked for, then the X
// display, then the Wayland display.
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
    // Exactly one of the two strings may be filled: a platform comes without a reason, and a
    // reason comes without a platform. Both filled or both empty fails here.
    EXPECT_EQ(choice.why.isEmpty(), !choice.platform.isEmpty());
}

// An explicit request outranks the displays: "wayland" stands although ":0" is there, while the
// same displays without a request give "xcb". A request that cannot be met is not swapped for
// another platform either: "xcb" without an X display yields no platform, even with "wayland-0" at
// hand.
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

// The chosen text may be a list split by semicolons, with options after a colon, whereas the name
// started on is a bare platform name.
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
    // The chosen text must come first and unaltered, options included, and the semicolon shows
    // that a further platform follows it. For "xcb:nograb" the list has to begin with
    // "xcb:nograb;".
    EXPECT_TRUE(platformsToTry(chosen).startsWith(chosen + u';'));
    EXPECT_EQ(startedOnChosen(chosen, QString::fromLatin1(c.startedOn)), c.onChosen);
}

// The rows fix how the two names are matched: options are ignored ("xcb:nograb" matches "xcb"),
// any entry of a list counts, and case does not matter. "minimal" is a failed start when "xcb" was
// chosen, but a good one when it was itself asked for.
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

// Arguments are plain char strings because some rows hold bytes that are not valid UTF-8, which a
// round trip through QString could alter.
struct OptionsCase {
    const char* name;
    std::vector<const char*> arguments;  // after the program's name
    const char* journalFolder;           // nullptr: the default; relative: to the current folder
};

class Options : public testing::TestWithParam<OptionsCase> {};

// The journals' folder is exactly the one named, byte for byte, made absolute.
TEST_P(Options, JournalFolderByteForByte) {
    const OptionsCase& c = GetParam();
    // The program's name takes the first place, as in argv, so the parser meets the row's
    // arguments from the second place on.
    std::vector<const char*> arguments{"kelvash"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const LaunchOptions options = parseLaunchOptions(arguments);
    EXPECT_TRUE(options.journal);
    // The path operator / drops its left side when the right side is absolute. So "/tmp/first"
    // would stay as it is, while "sessions\xFF" is put under the current folder, and one
    // expression serves both kinds of row.
    const std::filesystem::path expected =
        c.journalFolder != nullptr
            ? std::filesystem::current_path() / c.journalFolder
            : std::filesystem::path(QFile::encodeName(defaultJournalFolder()).toStdString());
    EXPECT_EQ(options.journalFolder, expected);
}

// When the option is repeated the last one wins, even with another option in between. The "Text"
// literals are split before "ances" because a hex escape takes in every hex digit after it, and
// the "a" would otherwise become part of \xA9.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Options,
    testing::Values(
        OptionsCase{"NoneGiven", {}, nullptr},
        OptionsCase{"Absolute", {"--journal-dir", "/tmp/k\xFF\xFEj"}, "/tmp/k\xFF\xFEj"},
        OptionsCase{"Relative", {"--journal-dir", "sessions\xFF"}, "sessions\xFF"},
        OptionsCase{"WithEquals", {"--journal-dir=/tmp/\xC3\x28"}, "/tmp/\xC3\x28"},
        OptionsCase{"Text",
                    {"--journal-dir",
                     "/tmp/s\xC3\xA9"
                     "ances"},
                    "/tmp/s\xC3\xA9"
                    "ances"},
        OptionsCase{"TheLastOne",
                    {"--journal-dir", "/tmp/first", "--figures", "--journal-dir", "/tmp/\xFF"},
                    "/tmp/\xFF"}),
    test::CaseName());

// The table named at start, or the program ends with why the name cannot be kept.
TEST(Options, TableByName) {
    const std::vector<const char*> named{"kelvash", "--table", "Salon Priv\xC3\xA9 2"};
    EXPECT_EQ(parseLaunchOptions(named).table, "Salon Priv\xC3\xA9 2");
    const std::vector<const char*> none{"kelvash"};
    EXPECT_EQ(parseLaunchOptions(none).table, "");
    const std::vector<const char*> comma{"kelvash", "--table", "Salon, 2"};
    // The call ends the process, so EXPECT_EXIT runs it in a child process and matches the exit
    // code and the child's standard error. The pattern wants the option's name and, later on the
    // same line, the word "comma".
    EXPECT_EXIT(parseLaunchOptions(comma), testing::ExitedWithCode(1), "kelvash: --table: .*comma");
}

}  // namespace
}  // namespace kelvash
