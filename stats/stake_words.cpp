/*
 * Turns a plan's configuration, a session's result and the table's state into phrases, returned as
 * strings with nothing kept between calls. The functions only read what they are given:
 * planAskText asks TableMoney for its next stake without playing it. Sentences about an end share
 * afterBets, so the bet count and its singular read alike, and planAskText reuses sessionEndText
 * once the plan has ended.
 */
#include "stake_words.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "figure_text.h"

namespace kelvash {

std::string describePlan(const StakeConfig& config) {
    std::string text(planName(config.plan));
    if (config.plan == PlanKind::Labouchere) {
        text += " (line " + lineText(config.line) + ")";
    }
    text += " from " + std::to_string(config.unit) + (config.unit == 1 ? " unit" : " units") +
            ", bankroll " + std::to_string(config.bankroll);
    // The optional parts are tested for presence, not value, so a limit that is set is named
    // whatever its number.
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
        // Both ends share the sentence below. With no default label, a compiler that checks enum
        // switches can point out a new SessionEnd that lacks its words.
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

std::string planAskText(const TableMoney& money) {
    // Must come before next(), which returns zeros for an ended plan and would read as a plan that
    // asks 0 chips.
    if (money.planEnd() != SessionEnd::Playing) {
        return "the plan has ended, " + sessionEndText(money.result()) + ": it asks no more stakes";
    }
    const PlanAsk ask = money.next();
    std::string asks = "the plan asks " + chipsText(ask.wanted);
    if (!ask.limitBit) {
        return asks;
    }
    const StakeConfig& config = money.config();
    // No table maximum counts as the largest integer, so the bankroll is then the limit named. The
    // lower of the two is blamed: with a maximum of 25 and 20 chips left, an ask of 32 is "over
    // the bankroll of 20". A tie names the bankroll.
    const std::int64_t tableMax =
        config.tableMax.value_or(std::numeric_limits<std::int64_t>::max());
    const std::string over = tableMax < money.bankroll()
                                 ? "over the table maximum of " + chipsText(tableMax)
                                 : "over the bankroll of " + chipsText(money.bankroll());
    return asks + ", " + over + ": " +
           (ask.stake > 0 ? "it starts again at " + chipsText(ask.stake) : "it stops here");
}

std::string bankrollText(const StakeResult& result) {
    return chipsText(result.finalBankroll) + ", " + signedWhole(result.net()) +
           " since the start with " + chipsText(result.startBankroll);
}

std::string stakedText(const StakeResult& result) {
    return chipsText(result.staked) + " over " + std::to_string(result.bets) +
           (result.bets == 1 ? " bet" : " bets") + "; a fair wheel keeps 1/" +
           std::to_string(kNumberCount) + " of every stake, " + fixed(-result.expectedNet(), 2) +
           " chips of these on average";
}

std::string fromHereText(const ExactStakeFigures& figures, const StakeConfig& config) {
    std::string text =
        "from here, a session reaches +" + std::to_string(config.stopWin.value_or(0)) + " before ";
    text += config.stopLoss ? "falling to -" + std::to_string(*config.stopLoss)
                            : "losing the " + chipsText(config.bankroll) + " it started with";
    // Rounded before the wording is chosen, so that number and noun agree: 1.4 gives "1 more bet",
    // 0.4 gives "0 more bets".
    const auto more = static_cast<std::int64_t>(std::llround(figures.expectedBets));
    text += ": " + chanceText(figures.target) + ". It lasts " + std::to_string(more) +
            (more == 1 ? " more bet" : " more bets") + " on average";
    if (figures.atLimit > 0.0) {
        text += " and stops at the limit " + chanceText(figures.atLimit);
    }
    return text + ".";
}

}  // namespace kelvash
