#pragma once
// Start-up choices: what the command line asks of the window (where the session journal goes, or
// none) and the display platform to start on.

#include <QString>

#include <filesystem>
#include <span>
#include <string>

namespace kelvash {

struct LaunchOptions {
    bool journal = true;
    bool figures = false;  // open the session figures beside the window at start
    // Absolute; the user's data folder unless --journal-dir gave one, whose name is kept byte for
    // byte, text or not.
    std::filesystem::path journalFolder;
    // The table the session is played at, as --table named it: kept in the session's record.
    std::string table;
};

// Parses the program's arguments as main() has them, once the application has taken its own;
// --help and --version print and end the program, as does a bad option or table name (with the
// reason on standard error and status 1).
LaunchOptions parseLaunchOptions(std::span<const char* const> arguments);

// Which display platform to start on, from the environment: the user's QT_QPA_PLATFORM when set;
// otherwise xcb whenever an X server is named (DISPLAY, as under XWayland), since only X lets a
// window stay on top; otherwise none. Also why there is none, for the one-line message.
struct PlatformChoice {
    QString platform;  // empty: no display to start on
    QString why;       // when empty
};
PlatformChoice choosePlatform(const QString& qpaPlatform, const QString& display,
                              const QString& waylandDisplay);

// What QT_QPA_PLATFORM is while the application starts: the chosen platforms and after them one
// that always starts, since Qt tries them in turn and aborts when none starts (an X server or a
// Wayland compositor that is not there, a platform that is not installed).
QString platformsToTry(const QString& chosen);
// Whether the application started on one of the chosen platforms (QGuiApplication's
// platformName()), or only on the one that always starts, with no display.
bool startedOnChosen(const QString& chosen, const QString& platformName);

// <the user's data folder for this program>/sessions, e.g. ~/.local/share/kelvash/sessions.
QString defaultJournalFolder();

}  // namespace kelvash
