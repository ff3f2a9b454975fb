#include "launch.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "table_name.h"

namespace kelvash {

PlatformChoice choosePlatform(const QString& qpaPlatform, const QString& display,
                              const QString& waylandDisplay) {
    if (!qpaPlatform.isEmpty()) {
        // The user's choice stands; only an X platform without an X server is known to fail.
        if (qpaPlatform.startsWith(QStringLiteral("xcb")) && display.isEmpty()) {
            return {QString(), QStringLiteral("QT_QPA_PLATFORM is xcb but DISPLAY is not set")};
        }
        return {qpaPlatform, QString()};
    }
    if (!display.isEmpty()) {
        return {QStringLiteral("xcb"), QString()};
    }
    if (!waylandDisplay.isEmpty()) {
        return {QStringLiteral("wayland"), QString()};
    }
    return {QString(), QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set")};
}

namespace {

// Needs nothing but Qt itself; it opens no window.
const QString kAlwaysStarts = QStringLiteral("minimal");

// The platforms' names in a QT_QPA_PLATFORM list such as "wayland;xcb:nograb", as Qt names them.
QStringList platformNames(const QString& platforms) {
    QStringList names;
    for (const QString& platform : platforms.split(u';', Qt::SkipEmptyParts)) {
        names.append(platform.section(u':', 0, 0).toLower());
    }
    return names;
}

}  // namespace

QString platformsToTry(const QString& chosen) {
    return chosen + u';' + kAlwaysStarts;
}

bool startedOnChosen(const QString& chosen, const QString& platformName) {
    return platformNames(chosen).contains(platformName);
}

QString defaultJournalFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("sessions"));
}

LaunchOptions parseLaunchOptions(std::span<const char* const> arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "An always-on-top window for a player at a single-zero roulette table.\n"
        "Every spin entered is kept at once in a session journal, one file per session."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption noJournal(QStringLiteral("no-journal"),
                                       QStringLiteral("Keep no session journal or record."));
    const QCommandLineOption journalDir(
        QStringLiteral("journal-dir"),
        QStringLiteral("Keep the session journals and records in <dir> (default: %1).")
            .arg(defaultJournalFolder()),
        QStringLiteral("dir"));
    const QCommandLineOption figures(
        QStringLiteral("figures"),
        QStringLiteral("Open the session figures beside the window at start."));
    const QCommandLineOption table(
        QStringLiteral("table"),
        QStringLiteral("Name the table this session is played at, as its record keeps it and the "
                       "sessions list shows it (up to %1 characters, no comma or double quote).")
            .arg(kLongestTableName),
        QStringLiteral("name"));
    parser.addOption(noJournal);
    parser.addOption(journalDir);
    parser.addOption(figures);
    parser.addOption(table);
    QStringList text;
    QStringList bytes;
    for (const char* argument : arguments) {
        text.append(QString::fromLocal8Bit(argument));
        // A character a byte, and back to the same bytes.
        bytes.append(QString::fromLatin1(argument));
    }
    parser.process(text);

    LaunchOptions options;
    options.journal = !parser.isSet(noJournal);
    options.figures = parser.isSet(figures);
    options.table = parser.value(table).toStdString();
    if (parser.isSet(table)) {
        if (const std::optional<std::string> problem = tableNameProblem(options.table)) {
            std::fprintf(stderr, "kelvash: --table: %s\n", problem->c_str());
            std::exit(1);
        }
    }
    if (!parser.isSet(journalDir)) {
        options.journalFolder = QFile::encodeName(defaultJournalFolder()).toStdString();
        return options;
    }
    // A folder's name is bytes, which need not be text: read as text, bytes that are not would
    // name another folder. Read again a character a byte, the same options find the same value,
    // and it gives back exactly the bytes it was given.
    parser.parse(bytes);
    const std::filesystem::path given = parser.value(journalDir).toLatin1().toStdString();
    std::error_code noCurrentFolder;
    options.journalFolder = std::filesystem::absolute(given, noCurrentFolder);
    if (noCurrentFolder) {
        options.journalFolder = given;
    }
    return options;
}

}  // namespace kelvash
