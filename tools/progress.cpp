/*
 * Draws the progress line over itself with a carriage return and blanks it with spaces when the
 * work ends. shownWidth_ ties the methods together: it tells whether a line is there and how many
 * characters must be covered. finish() sets it back to 0, so calling it again, as the destructor
 * does, writes nothing.
 */
#include "progress.h"

#include <utility>

namespace kelvash {

// start_ calls the member now_, which works because now_ is declared, and so initialized, before
// it.
Progress::Progress(std::ostream* terminal, std::function<Clock::time_point()> now)
    : terminal_(terminal), now_(std::move(now)), start_(now_()) {}

Progress::~Progress() {
    finish();
}

void Progress::update(std::int64_t done, std::int64_t total) {
    if (terminal_ == nullptr) {
        return;
    }
    const Clock::time_point now = now_();
    // The interval counts only once a line is shown; until then lastShown_ holds no time worth
    // comparing.
    if (now - start_ < kQuietFor || (shownWidth_ > 0 && now - lastShown_ < kInterval)) {
        return;
    }
    std::string line = "kelvash-replay: " + progressText(done, total);
    // Spaces wipe what a longer line before left.
    if (line.size() < shownWidth_) {
        line.append(shownWidth_ - line.size(), ' ');
    }
    *terminal_ << '\r' << line << std::flush;
    // The padding is counted too, so the width never shrinks until finish() clears it.
    shownWidth_ = line.size();
    lastShown_ = now;
}

void Progress::finish() {
    if (terminal_ == nullptr || shownWidth_ == 0) {
        return;
    }
    *terminal_ << '\r' << std::string(shownWidth_, ' ') << '\r' << std::flush;
    shownWidth_ = 0;
}

std::string progressText(std::int64_t done, std::int64_t total) {
    // A total of 0 reads as 100%, which avoids the division. Fractions are dropped: 999 of 1000 is
    // 99%.
    const std::int64_t percent = total > 0 ? done * 100 / total : 100;
    return std::to_string(done) + " of " + std::to_string(total) + " spins (" +
           std::to_string(percent) + "%)";
}

}  // namespace kelvash
