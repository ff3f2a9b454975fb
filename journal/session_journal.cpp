/*
 * Keeps one session in two KeptFiles: the spins as lines in a journal, and the rows handed to it
 * in a record named after that journal. Each file reports its own faults, and both listeners lead
 * to healthChanged, which merges the two states with the folder's risk and tells one outside
 * listener only when the result differs from what it last heard. healthMutex_ guards the risk, the
 * last told health and the listener, and is released before the listener runs.
 */
#include "session_journal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>

#include "session_record_line.h"
#include "spin_log_line.h"

namespace kelvash {

namespace {

constexpr char kStampFormat[] = "%Y-%m-%d_%H-%M-%S";
constexpr char kExtension[] = ".txt";
// Far more sessions than can start in one second; only ends a hopeless search.
constexpr int kMaxSuffix = 10000;

// Both fallbacks return "session", so a time that cannot be converted or formatted still gives a
// usable file name.
std::string localStamp(std::time_t start) {
    std::tm local{};
    if (localtime_r(&start, &local) == nullptr) {
        return "session";
    }
    char stamp[64];
    const std::size_t length = std::strftime(stamp, sizeof stamp, kStampFormat, &local);
    return length == 0 ? std::string("session") : std::string(stamp, length);
}

// `<stem>.txt`, then `<stem>-2.txt`, `<stem>-3.txt`, ...
KeptFile::Names journalNames(std::time_t sessionStart) {
    return [stem = localStamp(sessionStart)](int attempt) -> std::optional<std::string> {
        if (attempt > kMaxSuffix) {
            return std::nullopt;
        }
        return stem + (attempt == 1 ? std::string() : "-" + std::to_string(attempt)) + kExtension;
    };
}

}  // namespace

SessionJournal::SessionJournal(std::filesystem::path folder, std::time_t sessionStart,
                               std::ostream& warnings, KeptFileSync sync)
    : warnings_(warnings),
      journal_(folder, journalNames(sessionStart), "session journal", std::string(), warnings,
               sync),
      // One name only, its journal's: no other would pair with it.
      record_(
          std::move(folder),
          [this](int attempt) -> std::optional<std::string> {
              // Asked while the record looks for its name. An empty journal path yields no name,
              // so rows wait without a fault until the journal exists; then
              // 2026-12-15_17-06-11.txt gives 2026-12-15_17-06-11-as-played.csv.
              const std::filesystem::path journal = journal_.path();
              if (attempt > 1 || journal.empty()) {
                  return std::nullopt;
              }
              return recordPathFor(journal).filename().string();
          },
          "session record", std::string(kRecordHeader), warnings, std::move(sync)) {
    journal_.setHealthListener([this](const KeptFileHealth&) { healthChanged(); });
    record_.setHealthListener([this](const KeptFileHealth&) { healthChanged(); });
}

SessionJournal::~SessionJournal() {
    // Closed here because members are destroyed in reverse order: record_ would go before the
    // journal it is named after, and healthMutex_ and the listener before both files.
    journal_.close();
    record_.close();
}

void SessionJournal::append(int number) noexcept {
    if (isNumber(number)) {
        journal_.append(spinLogLine(number));
        checkFolder();
    }
}

void SessionJournal::checkFolder() noexcept {
    if (folderChecked_) {
        return;
    }
    const std::filesystem::path journal = journal_.path();
    // No file was made yet, as when the first write failed. folderChecked_ stays false, so the
    // next spin looks again.
    if (journal.empty()) {
        return;
    }
    folderChecked_ = true;
    const std::filesystem::path folder = journal.parent_path();
    struct stat status {};
    // Nothing is said of a folder the effective user owns with no write bit for group or others:
    // mode 0755 passes, 0775 is reported.
    if (::stat(folder.c_str(), &status) != 0 ||
        (status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0)) {
        return;
    }
    try {
        {
            // The lock ends with this block because healthChanged takes the same non-recursive
            // mutex.
            const std::lock_guard lock(healthMutex_);
            risk_ = "other users can rename or replace the files in " + folder.native();
        }
        warnings_ << kWarningPrefix << risk_ << '\n';
    } catch (...) {
        // A warning that cannot be shown must not stop the session.
    }
    healthChanged();
}

void SessionJournal::keepAtNames() noexcept {
    journal_.keepAtName();
    record_.keepAtName();
}

void SessionJournal::removeLast(int number) noexcept {
    if (isNumber(number)) {
        journal_.removeLast(spinLogLine(number));
    }
}

void SessionJournal::appendRow(std::string_view row) noexcept {
    record_.append(row);
}

void SessionJournal::removeLastRow(std::string_view row) noexcept {
    record_.removeLast(row);
}

std::filesystem::path SessionJournal::path() const {
    return journal_.path();
}

std::filesystem::path SessionJournal::recordPath() const {
    return record_.path();
}

KeptFileHealth SessionJournal::health() const {
    KeptFileHealth health = journal_.health();
    // The record is asked only while the journal keeps, so the journal's problem wins when both
    // fail. Both files are read before healthMutex_ is taken, so it is not held during calls into
    // them.
    if (health.keeping) {
        health = record_.health();
    }
    const std::lock_guard lock(healthMutex_);
    health.risk = risk_;
    return health;
}

void SessionJournal::setHealthListener(std::function<void(const KeptFileHealth&)> listener) {
    const std::lock_guard lock(healthMutex_);
    healthListener_ = std::move(listener);
}

std::size_t SessionJournal::syncCount() const {
    return journal_.syncCount() + record_.syncCount();
}

void SessionJournal::healthChanged() noexcept {
    try {
        const KeptFileHealth now = health();
        std::function<void(const KeptFileHealth&)> listener;
        {
            const std::lock_guard lock(healthMutex_);
            if (now.keeping == told_.keeping && now.risk == told_.risk) {
                return;  // a fault of the other file's, while one is already told
            }
            // Stored before the call, so a listener that leads back here finds no change and is
            // not called again.
            told_ = now;
            listener = healthListener_;
        }
        // A copy is called with the lock released, so the listener may call health() or
        // setHealthListener() without deadlock.
        if (listener) {
            listener(now);
        }
    } catch (...) {
        // The listener's fault must not stop the session.
    }
}

}  // namespace kelvash
