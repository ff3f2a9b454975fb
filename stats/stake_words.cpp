#include "stake_words.h"

namespace kelvash {

std::string describePlan(const StakeConfig& config) {
    std::string text(planName(config.plan));
    if (config.plan == PlanKind::Labouchere) {
        text += " (line " + lineText(config.line) + ")";
    }
    text += " from " + std::to_string(config.unit) + (config.unit == 1 ? " unit" : " units") +
            ", bankroll " + std::to_string(config.bankroll);
    if (config.tableMax) {
        text += ", table maximum " + std::to_string(*config.tableMax);
    }
    if (config.stopWin) {
        text += ", stop at +" + std::to_string(*config.stopWin);
    }
    if (config.stopLoss) {
        text += ", stop at -" + std::to_string(*config.stopLoss);
    }
    return text;
}

std::string_view limitRuleText(LimitRule rule) {
    return rule == LimitRule::Reset ? "the plan starts again at its first stake"
                                    : "the session stops";
}

namespace {

std::string afterBets(const StakeResult& result) {
    return " after " + std::to_string(result.bets) + (result.bets == 1 ? " bet" : " bets");
}

}  // namespace

std::string sessionEndText(const StakeResult& result) {
    const std::string after = afterBets(result);
    switch (result.end) {
        case SessionEnd::Ruined:
            return "ruined" + after + ": the bankroll could not cover the unit";
        case SessionEnd::Target:
            return "at the target" + after;
        case SessionEnd::StopLoss:
            return "at the stop-loss" + after;
        case SessionEnd::AtLimit:
            return "at the table or bankroll limit" + after;
        case SessionEnd::Playing:
        case SessionEnd::OutOfBets:
            break;
    }
    return "when the spins ran out, still playing" + after;
}

std::string playedEndText(const StakeResult& result) {
    return result.end == SessionEnd::Ruined ? "the bankroll ran out" + afterBets(result)
                                            : "still playing at the last spin," + afterBets(result);
}

}  // namespace kelvash
