/*
 * Recording appends a spin without a verdict, the judgement that follows fills it in if a bet was
 * lit, and undo and redo move whole spins between two stacks.
 */
#include "played_spins.h"

#include <ctime>

namespace kelvash {

void PlayedSpins::spinRecorded(int number) {
    PlayedSpin spin;
    spin.clickedAt = clock_.secondsSince1970();
    const auto seconds = static_cast<std::time_t>(spin.clickedAt);
    std::tm local{};
    if (localtime_r(&seconds, &local) != nullptr) {
        spin.utcOffset = static_cast<std::int32_t>(local.tm_gmtoff);
    }
    spin.number = static_cast<std::uint8_t>(number);
    // If several pictures are lit, the highest code stays; if none, kNoBet does.
    for (BetCode code = 0; code < kBetCount; ++code) {
        if (state_.betVisible.test(static_cast<std::size_t>(code))) {
            spin.litBet = code;
        }
    }
    spins_.push_back(spin);
    awaitingJudgement_ = true;
    // A new spin replaces what could have been put back.
    undone_.clear();
}

void PlayedSpins::betJudged(const Judgement& judgement) {
    // The flag is set only after a push and cleared by undo, so back() exists here.
    if (awaitingJudgement_ && isBetCode(spins_.back().litBet)) {
        spins_.back().won = judgement.won;
    }
    awaitingJudgement_ = false;
}

void PlayedSpins::spinUndone(int /*number*/) {
    awaitingJudgement_ = false;
    if (!spins_.empty()) {
        undone_.push_back(spins_.back());
        spins_.pop_back();
    }
}

void PlayedSpins::spinRedone(int /*number*/) {
    // The spin returns with its old time and verdict, so no judgement is awaited.
    awaitingJudgement_ = false;
    if (!undone_.empty()) {
        spins_.push_back(undone_.back());
        undone_.pop_back();
    }
}

}  // namespace kelvash
