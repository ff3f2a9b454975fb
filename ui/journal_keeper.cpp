#include "journal_keeper.h"

#include <utility>

#include "file_names.h"

namespace kelvash {

JournalKeeper::JournalKeeper(std::filesystem::path folder, std::time_t sessionStart,
                             std::ostream& warnings)
    : folder_(std::move(folder)), recorder_(folder_, sessionStart, warnings) {}

QString JournalKeeper::state() const {
    const JournalHealth health = recorder_.health();
    if (!health.keeping) {
        return QStringLiteral("not kept: %1").arg(QString::fromStdString(health.problem));
    }
    const std::filesystem::path file = recorder_.journalPath();
    if (file.empty()) {
        return QStringLiteral("to be kept in %1 from the first spin").arg(shownName(folder_));
    }
    QString kept = QStringLiteral("kept in %1").arg(QString::fromStdString(file.string()));
    const std::filesystem::path record = recorder_.recordPath();
    if (record.empty()) {
        return kept;
    }
    return QStringLiteral("%1, the bets shown in %2")
        .arg(kept, QString::fromStdString(record.filename().string()));
}

void JournalKeeper::onHealthChange(std::function<void(const JournalHealth&)> listener) {
    recorder_.setHealthListener(std::move(listener));
}

}  // namespace kelvash
