#include "launch.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace kelvash {

QString defaultJournalFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("sessions"));
}

LaunchOptions parseLaunchOptions(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "An always-on-top window for a player at a single-zero roulette table.\n"
        "Every spin entered is kept at once in a session journal, one file per session."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption noJournal(QStringLiteral("no-journal"),
                                       QStringLiteral("Keep no session journal."));
    const QCommandLineOption journalDir(
        QStringLiteral("journal-dir"),
        QStringLiteral("Keep the session journals in <dir> (default: %1).")
            .arg(defaultJournalFolder()),
        QStringLiteral("dir"));
    parser.addOption(noJournal);
    parser.addOption(journalDir);
    parser.process(app);

    LaunchOptions options;
    options.journal = !parser.isSet(noJournal);
    options.journalFolder = parser.isSet(journalDir) ? QDir(parser.value(journalDir)).absolutePath()
                                                     : defaultJournalFolder();
    return options;
}

}  // namespace kelvash
