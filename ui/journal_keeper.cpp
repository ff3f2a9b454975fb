#include "journal_keeper.h"

namespace kelvash {

JournalKeeper::JournalKeeper(const QString& folder, std::time_t sessionStart,
                             std::ostream& warnings)
    : journal_(folder.toStdString(), sessionStart, warnings) {}

std::filesystem::path JournalKeeper::path() const {
    return journal_.path();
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
