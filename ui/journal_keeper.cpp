/*
 * Joins a recorder, which writes the spins, to a folder watcher, which calls on it when something
 * changes there between spins. follow() registers the recorder with the engine before this object,
 * so spinRecorded() can ask for the path of a journal already made and start the watch. state()
 * puts the recorder's health and paths into one line for the player.
 */
#include "journal_keeper.h"

#include <QFile>

#include <utility>

#include "file_names.h"

namespace kelvash {

JournalKeeper::JournalKeeper(std::filesystem::path folder, std::time_t sessionStart,
                             std::ostream& warnings)
    : folder_(std::move(folder)), recorder_(folder_, sessionStart, warnings) {
    // The watcher is declared after recorder_ and so destroyed before it, which ends this
    // connection while the recorder it uses still exists.
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
                     [this] { recorder_.keepAtNames(); });
}

void JournalKeeper::follow(SpinEngine& engine) {
    recorder_.follow(engine);
    engine.addObserver(this);  // after the recorder: the journal is made when it is told
}

void JournalKeeper::spinRecorded(int /*number*/) {
    // Waits for a journal because addPath() needs a folder that exists. Qt stops watching a folder
    // that is removed, which empties the list, so a later spin adds it again.
    if (watcher_.directories().isEmpty()) {
        const std::filesystem::path file = recorder_.journalPath();
        if (!file.empty()) {
            // A name that is not text cannot be watched: its files are still checked at each
            // spin.
            watcher_.addPath(QFile::decodeName(QByteArray::fromStdString(file.parent_path())));
        }
    }
}

QString JournalKeeper::state() const {
    const KeptFileHealth health = recorder_.health();
    if (!health.keeping) {
        // A failure is reported ahead of the paths, which may still name files that are no longer
        // being written.
        return QStringLiteral("not kept: %1").arg(QString::fromStdString(health.problem));
    }
    const std::filesystem::path file = recorder_.journalPath();
    if (file.empty()) {
        return QStringLiteral("to be kept in %1 from the first spin").arg(shownName(folder_));
    }
    QString kept = QStringLiteral("kept in %1").arg(shownName(file));
    const std::filesystem::path record = recorder_.recordPath();
    if (!record.empty()) {
        // Both texts go into one arg() call: chained calls would take a %2 inside the file name in
        // kept for a placeholder.
        kept = QStringLiteral("%1, the bets shown in %2").arg(kept, shownName(record.filename()));
    }
    if (!health.risk.empty()) {
        kept += QStringLiteral("; but %1").arg(QString::fromStdString(health.risk));
    }
    return kept;
}

void JournalKeeper::onHealthChange(std::function<void(const KeptFileHealth&)> listener) {
    recorder_.setHealthListener(std::move(listener));
}

}  // namespace kelvash
