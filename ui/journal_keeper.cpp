#include "journal_keeper.h"

namespace kelvash {

JournalKeeper::JournalKeeper(const QString& folder, std::time_t sessionStart,
                             std::ostream& warnings)
    : folder_(folder), journal_(folder.toStdString(), sessionStart, warnings) {}

QString JournalKeeper::state() const {
    const JournalHealth health = journal_.health();
    if (!health.keeping) {
        return QStringLiteral("not kept: %1").arg(QString::fromStdString(health.problem));
    }
    const std::filesystem::path file = journal_.path();
    if (file.empty()) {
        return QStringLiteral("to be kept in %1 from the first spin").arg(folder_);
    }
    return QStringLiteral("kept in %1").arg(QString::fromStdString(file.string()));
}

std::filesystem::path JournalKeeper::path() const {
    return journal_.path();
}

void JournalKeeper::onHealthChange(std::function<void(const JournalHealth&)> listener) {
    journal_.setHealthListener(std::move(listener));
}

void JournalKeeper::spinRecorded(int number) {
    journal_.append(number);
}

void JournalKeeper::spinUndone(int number) {
    journal_.removeLast(number);
}

void JournalKeeper::spinRedone(int number) {
    journal_.append(number);
}

}  // namespace kelvash
