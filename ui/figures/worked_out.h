#pragma once
// Figures that take a moment to work out (a chance counted at length or simulated, an exact
// chain), worked out away from the window's thread so that the window stays free: the figure
// says so meanwhile. Each figure has a slot; an answer that a newer ask of its slot has overtaken
// is dropped, and a queued ask overtaken is never started. The pool is its owner's own: declared
// after what the answers are shown in, it waits for its work before they go.

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelvash {

class WorkedOut {
  public:
    using Work = std::function<std::string()>;
    using Show = std::function<void(const QString& text)>;

    // `show` is called on `owner`'s thread, and never once `owner` has gone.
    WorkedOut(QObject& owner, std::size_t figures);

    // Shows what `work` says: at once when `quick`, else "working it out…" at once and the
    // answer once worked out on the pool.
    void ask(std::size_t slot, bool quick, Work work, Show show);
    // Drops any answer still to come for `slot`: what it shows now is not worked out.
    void forget(std::size_t slot) { ++asked_[slot]; }
    static QString workingText();

  private:
    QObject& owner_;
    // Counts the asks of each slot: read on the pool to skip an ask overtaken.
    std::vector<std::atomic<std::uint64_t>> asked_;
    QThreadPool pool_;
};

}  // namespace kelvash
