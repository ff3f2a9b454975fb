#pragma once
// The session journal: every spin recorded in a session, appended at once to a file of its own
// in the spin log format (one decimal number per line ending in CR LF), so that a close, a crash
// or a power cut loses none of them, or at most the last second or so. Beside it, the session
// record: the bets as the window showed them, one row a spin. Plain C++ and POSIX.

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

#include "kept_file.h"

namespace kelvash {

// Each appended spin is in the file, written to the kernel, before append returns; a background
// thread syncs the file to the disk soon after. Faults never reach the caller: they are reported
// once on the warnings stream and the journal tries again at the next spin.
//
// The file is `<folder>/<start>.txt`, <start> being the session's start in local time as
// YYYY-MM-DD_HH-MM-SS, or `<start>-2.txt`, `<start>-3.txt`, ... when that name is taken. The
// folder and the file are made at the first spin: a session without spins leaves no file. The
// folders made are the player's alone (mode 0700), and so are the files (0600).
//
// The record is `recordPathFor(journal)` beside it, made with its header at the first row once
// the journal is there, so that it always pairs with its own journal; a record of that name that
// is there already is never written over, but reported as a fault. A session given no row
// leaves no record. Its rows have the journal's guarantees, and its faults count in the
// journal's health.
//
// A folder that another user owns or may write to is one where anyone can rename or replace the
// files: that is said once, on the warnings stream and in the health, and the files are kept
// there all the same, put back at their names should they be moved.
class SessionJournal {
  public:
    // Starts the background threads; throws std::system_error only if no thread can be started.
    SessionJournal(std::filesystem::path folder, std::time_t sessionStart,
                   std::ostream& warnings = std::cerr, KeptFileSync sync = {});
    // Writes any spins and rows still waiting (the journal first, so that a record waiting for
    // it can be named), syncs the files and stops the background threads.
    ~SessionJournal();

    SessionJournal(const SessionJournal&) = delete;
    SessionJournal& operator=(const SessionJournal&) = delete;

    // Appends one spin, 0..36 (anything else is ignored). Never waits for a disk sync and never
    // throws. May be called from any thread.
    void append(int number) noexcept;

    // Takes the last spin's line out, `number` being that spin (taken back by an undo): from the
    // lines still waiting when it was not written yet, else from the file's end at once, so that
    // a crash right after leaves the file without it. Does nothing when the journal's last line
    // is not that spin's. Never waits for a disk sync and never throws. May be called from any
    // thread.
    void removeLast(int number) noexcept;

    // The same for the record: one row as recordLine gives it (anything but one line ending in
    // '\n' is ignored), and the last row taken off.
    void appendRow(std::string_view row) noexcept;
    void removeLastRow(std::string_view row) noexcept;

    // Puts both files back at their names now should they have been saved over, removed,
    // renamed or changed, as each write does first. Never throws.
    void keepAtNames() noexcept;

    // The journal file; empty until the first spin has created it, and while it holds none.
    std::filesystem::path path() const;
    // The record file; empty until the first row has created it.
    std::filesystem::path recordPath() const;

    // Keeping while both files keep what they are given; else the problem of the first that
    // does not, the journal before the record. At risk when other users may change the folder.
    KeptFileHealth health() const;
    // Told whenever the health changes: when a fault stops the journal or the record keeping
    // what they are given, when both keep it again, and when the folder is found at risk. Called on
    // the thread that appends or removes, after the journal has done with the spin, so it may ask
    // the journal anything. Set before the first spin.
    void setHealthListener(std::function<void(const KeptFileHealth&)> listener);

    // Rounds of data syncs finished so far by both files, failed ones included: lets a test wait
    // for the background threads.
    std::size_t syncCount() const;

  private:
    // Tells the listener when the health of the two files together changed.
    void healthChanged() noexcept;
    // Once the journal is made: whether others may rename or replace the files in its folder.
    void checkFolder() noexcept;

    std::ostream& warnings_;
    KeptFile journal_;
    KeptFile record_;  // after the journal: named after it

    mutable std::mutex healthMutex_;
    bool folderChecked_ = false;
    std::string risk_;
    KeptFileHealth told_;  // as last told
    std::function<void(const KeptFileHealth&)> healthListener_;
};

}  // namespace kelvash
