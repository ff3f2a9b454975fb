#include "journal_keeper.h"

#include <utility>

namespace kelvash {

JournalKeeper::JournalKeeper(const QString& folder, std::time_t sessionStart,
                             std::ostream& warnings)
    : folder_(folder), recorder_(folder.toStdString(), sessionStart, warnings) {
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
                     [this] { recorder_.keepAtNames(); });
}

void JournalKeeper::follow(SpinEngine& engine) {
    recorder_.follow(engine);
    engine.addObserver(this);  // after the recorder: the journal is made when it is told
}

void JournalKeeper::spinRecorded(int /*number*/) {
    if (watcher_.directories().isEmpty()) {
        const std::filesystem::path file = recorder_.journalPath();
        if (!file.empty()) {
            watcher_.addPath(QString::fromStdString(file.parent_path().string()));
        }
    }
}

QString JournalKeeper::state() const {
    const JournalHealth health = recorder_.health();
    if (!health.keeping) {
        return QStringLiteral("not kept: %1").arg(QString::fromStdString(health.problem));
    }
    const std::filesystem::path file = recorder_.journalPath();
    if (file.empty()) {
        return QStringLiteral("to be kept in %1 from the first spin").arg(folder_);
    }
    QString kept = QStringLiteral("kept in %1").arg(QString::fromStdString(file.string()));
    const std::filesystem::path record = recorder_.recordPath();
    if (!record.empty()) {
        kept = QStringLiteral("%1, the bets shown in %2")
                   .arg(kept, QString::fromStdString(record.filename().string()));
    }
    if (!health.risk.empty()) {
        kept += QStringLiteral("; but %1").arg(QString::fromStdString(health.risk));
    }
    return kept;
}

void JournalKeeper::onHealthChange(std::function<void(const JournalHealth&)> listener) {
    recorder_.setHealthListener(std::move(listener));
}

}  // namespace kelvash
