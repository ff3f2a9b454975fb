/*
 * Turns the session's state into what the lit bet means for the next spin, then into a sentence.
 * adviceFor tests its cases in order of precedence, a locked board, the mode 2 warm-up, then a lit
 * bet, and returns the first that holds. adviceText words that result from the Advice alone,
 * without the session.
 */
#include "advice.h"

#include <algorithm>
#include <cctype>

namespace kelvash {

namespace {

std::string shouted(BetCode bet) {
    std::string name(betCaption(bet));
    // std::toupper is undefined for a negative char, hence the unsigned char parameter.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

std::string count(std::int32_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

Advice adviceFor(const SessionValues& state, bool boardUnlocked) {
    if (!boardUnlocked) {
        return {Advice::Kind::Calculating};
    }
    const BetCode lit = state.shownBet();
    const auto recent = static_cast<std::int32_t>(state.NumbersList1.size());
    constexpr auto kWarmUp = static_cast<std::int32_t>(kRecentSpins);
    // Only mode 2 collects spins before it judges; mode 1 judges from the first.
    if (!state.Mode1Checked && recent < kWarmUp) {
        const bool atLeast = state.SafeLevel > 0;
        // Decided before the lit-bet test below, which would otherwise tell a leftover bet as
        // Recommended.
        if (isBetCode(lit)) {
            return {Advice::Kind::WarmUpAgain, lit, kWarmUp - recent, atLeast};
        }
        return {Advice::Kind::WarmUp, kNoBet, kWarmUp - recent, atLeast};
    }
    if (isBetCode(lit)) {
        return {Advice::Kind::Recommended, lit};
    }
    // Above a safe level of 0, a bet is lit once Miss, raised by each loss of the hidden pick,
    // reaches it; at 0 or below the next spin lights one whatever it is.
    const std::int32_t losses = state.SafeLevel > 0 ? std::max(0, state.SafeLevel - state.Miss) : 0;
    // With SafeLevel 3 and Miss 1 this is 2; from Miss 3 on the clamp keeps it at 0, for which
    // adviceText leaves the count out.
    return {Advice::Kind::Waiting, kNoBet, losses};
}

std::string adviceText(const Advice& advice) {
    // Shared by both warm-up cases: toGo 1 with atLeast set reads "no recommendation for at least
    // 1 more spin".
    const std::string warmUp = "no recommendation for " +
                               std::string(advice.atLeast ? "at least " : "") +
                               count(advice.toGo, "more spin", "more spins");
    switch (advice.kind) {
        case Advice::Kind::Calculating:
            return "calculating: the board takes the next spin when the gauge is full";
        case Advice::Kind::Recommended:
            return shouted(advice.bet) + " is recommended for the next spin";
        case Advice::Kind::WarmUp:
            return "warm-up: " + warmUp;
        case Advice::Kind::WarmUpAgain:
            return "warm-up again: the " + shouted(advice.bet) +
                   " still lit is left from before and is not counted; " + warmUp;
        case Advice::Kind::Waiting:
            if (advice.toGo == 0) {
                return "no bet lit: the assistant is waiting";
            }
            return "no bet lit: the assistant is waiting until its unseen pick has lost " +
                   count(advice.toGo, "more time", "more times") + " in a row";
    }
    // Every case above returns, so only a value outside the enumerators gets here.
    return {};
}

}  // namespace kelvash
