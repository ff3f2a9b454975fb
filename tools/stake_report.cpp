/*
 * Turns staking figures worked out elsewhere into two forms, aligned text and JSON, for two kinds
 * of report: a staking plan's and the chips a player really staked. Each writeText gathers its
 * lines in one Lines object through the add helpers and writes them to the stream once, at the
 * end, while each toJson builds an ordered object whose keys keep the order they are given here.
 * Plan reports speak of units and can set simulated sessions against exact chances; played reports
 * speak of chips. A played report is built first by playedStakeReport, which gives none when no
 * record holds stakes.
 */
#include "stake_report.h"

#include <cstddef>

#include "figure_text.h"
#include "stake_words.h"
#include "summary_lines.h"

namespace kelvash {

namespace {

// The count comes first, then the share and its interval, so that a reader can tell a share of few
// sessions from the same share of many.
std::string shareText(const StakeShare& share) {
    return std::to_string(share.sessions) + " = " + percent(share.share) + "  (95% interval " +
           percent(share.interval.low) + " to " + percent(share.interval.high) + ")";
}

void addConfig(Lines& lines, const StakeConfig& config) {
    lines.add("Staking:", describePlan(config));
    lines.add("  at the limit:", std::string(limitRuleText(config.atLimit)));
}

// One session's own figures, so no percentiles or means. addPlayedSession is its counterpart for
// recorded stakes and names chips where this names units.
void addSession(Lines& lines, const StakeResult& r) {
    lines.add("Bets staked:",
              std::to_string(r.bets) + ", " + std::to_string(r.staked) + " units in all");
    lines.add("Session ended:", sessionEndText(r));
    lines.add("Bankroll:", std::to_string(r.finalBankroll) + " at the end, " +
                               std::to_string(r.peakBankroll) + " at its highest");
    lines.add("Largest drawdown:",
              std::to_string(r.maxDrawdown) + " units  (from a peak to the lowest point after it)");
    lines.add("Limit reached:",
              std::to_string(r.limitHits) + (r.limitHits == 1 ? " time" : " times") +
                  "  (the plan asked more than the table or the bankroll allowed)");
    lines.add("Net:", units(r.net()));
    // The loss chance expects grows with the units staked, not with the bankroll: for 370 units
    // staked, 1/37 is 10 units.
    lines.add("  chance expects:", signedFixed(r.expectedNet(), 2) + "  (1/37 of the " +
                                       std::to_string(r.staked) + " units staked)");
}

void addSessions(Lines& lines, const StakeSummary& s) {
    lines.add("Sessions ruined:", shareText(s.ruined));
    lines.add("Reached the target:", shareText(s.target));
    // With ruin and the target above, these three make up the endings told here. Sessions that ran
    // out of spins matter again in addExact, where they make the exact chances a poor match.
    lines.add("Other endings:", std::to_string(s.stopLoss) + " at the stop-loss, " +
                                    std::to_string(s.atLimit) + " at the limit, " +
                                    std::to_string(s.outOfBets) + " when the spins ran out");
    lines.add("Final bankroll:", "5th percentile " + std::to_string(s.finalP5) + ", median " +
                                     std::to_string(s.finalP50) + ", 95th percentile " +
                                     std::to_string(s.finalP95));
    lines.add("Net a session:", "mean " + signedFixed(s.meanNet, 2) + " units");
    lines.add("  chance expects:", signedFixed(s.meanExpectedNet, 2) + "  (1/37 of the " +
                                       fixed(s.meanStaked, 2) + " units staked a session)");
    lines.add("Largest drawdown:", "mean " + fixed(s.meanMaxDrawdown, 2) +
                                       " units  (from a peak to the lowest point after it)");
    // The median is over ruined sessions only and is empty when there were none, so it is tested
    // before it is read; a 0 in its place would look like ruin before the first bet.
    lines.add("Bets to ruin:",
              s.medianBetsToRuin
                  ? "median " + std::to_string(*s.medianBetsToRuin) + " (of the sessions ruined)"
                  : std::string("no session was ruined"));
    lines.add("Limit reached:", "in " + std::to_string(s.sessionsHitByLimit) + " sessions, " +
                                    fixed(s.meanLimitHits, 2) + " times a session on average");
}

// Whether a simulated share lies where the exact chance puts it 99% of the time.
std::string checkText(const StakeShare& share, std::int64_t sessions, double exact) {
    // The check takes the whole count of sessions, not the share as printed, so rounding in the
    // text can't change the verdict.
    const ShareCheck check = checkShare(share.sessions, sessions, exact);
    // The std::string in the middle is needed: the choice before it is a plain character pointer,
    // which can't be joined to another literal with +.
    return (check.within ? "within " : "OUTSIDE ") + std::string("its 99% range, ") +
           std::to_string(check.low) + " to " + std::to_string(check.high) + " sessions";
}

// Needs report.exact to be set, since it is read without a test; writeText calls this only after
// testing it.
void addExact(Lines& lines, const StakeReport& report) {
    const ExactStakeFigures& e = *report.exact;
    lines.blank();
    lines.wrapped("Exactly, on a fair wheel with the session played until it ends (worked out " +
                  (e.states == 1
                       ? std::string("over the one bankroll-and-stake position")
                       : "over all " + std::to_string(e.states) + " bankroll-and-stake positions") +
                  " the plan can reach):");
    // With simulated sessions each row has two figures under a header row; without them each row
    // has one and there is no header. Keep the cells of the header and of its rows in step.
    if (report.sessions) {
        const StakeSummary& s = *report.sessions;
        lines.row("", {"simulated", "exact"});
        lines.row("ruined", {percent(s.ruined.share), percent(e.ruin)});
        lines.row("reached the target", {percent(s.target.share), percent(e.target)});
        lines.row("bets a session", {fixed(s.meanBets, 1), fixed(e.expectedBets, 1)});
        lines.add("  ruined:", checkText(s.ruined, s.sessions, e.ruin));
        lines.add("  target:", checkText(s.target, s.sessions, e.target));
        // The exact chances take each session as played to its end. A session cut short by the
        // number of spins counts as neither ruined nor at the target, so it can pull the simulated
        // shares below the exact ones, and even one such session brings the warning.
        if (s.outOfBets > 0) {
            lines.wrapped(std::to_string(s.outOfBets) +
                          " sessions ran out of spins before they ended, which the exact chances "
                          "do not allow for: give more spins to compare them.");
        }
    } else {
        lines.row("ruined", {percent(e.ruin)});
        lines.row("reaches the target", {percent(e.target)});
        lines.row("bets to the end", {fixed(e.expectedBets, 1)});
    }
}

// Each inner pair starts with a string, which is what makes the JSON library read the list as an
// object and not as an array.
nlohmann::ordered_json shareJson(const StakeShare& share) {
    return {{"sessions", share.sessions},
            {"share", share.share},
            {"low", share.interval.low},
            {"high", share.interval.high}};
}

// A value that isn't set is written as null, so its key is still there for a reader to find. Both
// arms are made JSON because the choice needs one type.
nlohmann::ordered_json optionalJson(const std::optional<std::int64_t>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// One session's figures; its shares are 1 or 0, so that a reader finds them where the sessions'
// are.
nlohmann::ordered_json sessionJson(const StakeResult& r) {
    // These keys are merged into the top level by toJson, beside the plan's own, so a new key here
    // must not repeat one of those.
    return {{"end", sessionEndName(r.end)},
            {"ruined_share", r.end == SessionEnd::Ruined ? 1.0 : 0.0},
            {"target_share", r.end == SessionEnd::Target ? 1.0 : 0.0},
            {"bets", r.bets},
            {"staked", r.staked},
            {"final_bankroll", r.finalBankroll},
            {"peak_bankroll", r.peakBankroll},
            {"max_drawdown", r.maxDrawdown},
            {"limit_hits", r.limitHits},
            {"net", r.net()},
            {"expected_net", r.expectedNet()}};
}

nlohmann::ordered_json sessionsJson(const StakeSummary& s) {
    // The ruined and target shares appear twice: flat, under the same keys as in sessionJson, and
    // inside an object with the count and interval. final_bankroll also shares its key with
    // sessionJson, but is an object of percentiles here and a single number there.
    return {{"sessions", s.sessions},
            {"ruined_share", s.ruined.share},
            {"ruined", shareJson(s.ruined)},
            {"target_share", s.target.share},
            {"target", shareJson(s.target)},
            {"stop_loss_sessions", s.stopLoss},
            {"at_limit_sessions", s.atLimit},
            {"out_of_bets_sessions", s.outOfBets},
            {"final_bankroll", {{"p5", s.finalP5}, {"p50", s.finalP50}, {"p95", s.finalP95}}},
            {"mean_net", s.meanNet},
            {"mean_expected_net", s.meanExpectedNet},
            {"mean_staked", s.meanStaked},
            {"mean_bets", s.meanBets},
            {"mean_max_drawdown", s.meanMaxDrawdown},
            {"mean_limit_hits", s.meanLimitHits},
            {"sessions_hit_by_limit", s.sessionsHitByLimit},
            {"median_bets_to_ruin", optionalJson(s.medianBetsToRuin)}};
}

// The exact figures and, beside simulated sessions, whether each share lies where they put it
// 99% of the time.
nlohmann::ordered_json exactJson(const ExactStakeFigures& e,
                                 const std::optional<StakeSummary>& sessions) {
    nlohmann::ordered_json json{{"ruin_probability", e.ruin},
                                {"target_probability", e.target},
                                {"stop_loss_probability", e.stopLoss},
                                {"at_limit_probability", e.atLimit},
                                {"expected_bets", e.expectedBets},
                                {"expected_staked", e.expectedStaked},
                                {"states", e.states}};
    // The two verdicts are added only when there are simulated sessions to judge, so their absence
    // means not compared, while false means outside the range.
    if (sessions) {
        json["ruined_within_99"] =
            checkShare(sessions->ruined.sessions, sessions->sessions, e.ruin).within;
        json["target_within_99"] =
            checkShare(sessions->target.sessions, sessions->sessions, e.target).within;
    }
    return json;
}

}  // namespace

void writeText(std::ostream& out, const StakeReport& report, std::string_view prefix) {
    Lines lines;
    lines.blank();
    addConfig(lines, report.config);
    // The three parts are tested one by one, so any mix of them prints, in this order; the exact
    // part comes last because it compares itself with the sessions above it.
    if (report.session) {
        addSession(lines, *report.session);
    }
    if (report.sessions) {
        addSessions(lines, *report.sessions);
    }
    if (report.exact) {
        addExact(lines, report);
    }
    lines.blank();
    lines.wrapped(
        "No staking plan changes the odds: every unit staked loses 1/37 on average, "
        "and a plan only moves when and how the losses come.");
    lines.write(out, prefix);
}

nlohmann::ordered_json toJson(const StakeReport& report) {
    const StakeConfig& c = report.config;
    nlohmann::ordered_json json{{"plan", planName(c.plan)},
                                {"unit", c.unit},
                                {"bankroll", c.bankroll},
                                {"table_max", optionalJson(c.tableMax)},
                                {"stop_win", optionalJson(c.stopWin)},
                                {"stop_loss", optionalJson(c.stopLoss)},
                                {"at_limit", limitRuleName(c.atLimit)}};
    // Only this plan has a line to show, so for other plans the key is left out, not set to null.
    if (c.plan == PlanKind::Labouchere) {
        json["line"] = c.line;
    }
    // update puts the figures at the top level and replaces a key already there. Were both session
    // and sessions set, the sessions' ruined_share, target_share and final_bankroll would win.
    if (report.session) {
        json.update(sessionJson(*report.session));
    }
    if (report.sessions) {
        json.update(sessionsJson(*report.sessions));
    }
    // Kept in an object of its own, so its keys can't replace those merged above.
    if (report.exact) {
        json["exact"] = exactJson(*report.exact, report.sessions);
    }
    return json;
}

namespace {

std::string chips(std::int64_t count) {
    return std::to_string(count) + (count == 1 ? " chip" : " chips");
}

// Both 1 and -1 take the singular, unlike in chips, which has no sign to allow for: a net of -1
// ends in "chip", and 0 in "chips".
std::string signedChips(std::int64_t count) {
    return signedWhole(count) + (count == 1 || count == -1 ? " chip" : " chips");
}

// Wrapped in std::string where it is used, because C++20 has no + between a std::string and a
// string_view.
constexpr std::string_view kDrawdownNote = "  (from a peak to the lowest point after it)";

std::string sessionsText(std::int64_t count) {
    return std::to_string(count) + (count == 1 ? " session" : " sessions");
}

// The starting bankroll is told here because a played report has no plan settings printed above it
// to give one.
void addPlayedSession(Lines& lines, const StakeResult& r) {
    lines.add("Bets staked:", std::to_string(r.bets) + ", " + chips(r.staked) + " in all");
    lines.add("Session ended:", playedEndText(r));
    lines.add("Bankroll:", std::to_string(r.startBankroll) + " at the start, " +
                               std::to_string(r.finalBankroll) + " at the end, " +
                               std::to_string(r.peakBankroll) + " at its highest");
    lines.add("Largest drawdown:", chips(r.maxDrawdown) + std::string(kDrawdownNote));
    lines.add("Net:", signedChips(r.net()));
}

void addPlayedTotals(Lines& lines, const PlayedStakeTotals& t) {
    lines.add("Bets staked:", std::to_string(t.bets) + ", " + chips(t.staked) + " in all");
    // The second count is what is left after the first: of 5 sessions with 2 run out, 3 are told
    // as still playing.
    lines.add("Sessions ended:", std::to_string(t.ranOut) + " with the bankroll run out, " +
                                     std::to_string(t.sessions - t.ranOut) +
                                     " still playing at the last spin");
    lines.add("Largest drawdown:",
              chips(t.maxDrawdown) + " in one session" + std::string(kDrawdownNote));
    lines.add("Net:", signedChips(t.net));
}

// The table is null when the record names none, so an empty name never reaches the reader.
nlohmann::ordered_json playedSessionJson(const PlayedStakeSession& s) {
    const StakeResult& r = s.result;
    return {{"record", s.record},
            {"table",
             s.table.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(s.table)},
            {"end", sessionEndName(r.end)},
            {"bets", r.bets},
            {"staked", r.staked},
            {"start_bankroll", r.startBankroll},
            {"final_bankroll", r.finalBankroll},
            {"peak_bankroll", r.peakBankroll},
            {"max_drawdown", r.maxDrawdown},
            {"net", r.net()}};
}

}  // namespace

// names and records go together by index. A record without stakes still counts in records but adds
// no session: 3 records of which 2 hold stakes give records 3 and two entries in sessions.
std::optional<PlayedStakeReport> playedStakeReport(const std::vector<std::string>& names,
                                                   const std::vector<AsPlayedRecord>& records) {
    PlayedStakeReport report;
    report.records = static_cast<std::int64_t>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (const std::optional<StakeResult> result = playedStakes(records[i].rows)) {
            // at throws std::out_of_range if there are fewer names than records and a record past
            // their end holds stakes.
            report.sessions.push_back({names.at(i), records[i].table, *result});
            report.totals.add(*result);
        }
    }
    // A report that is returned therefore has at least one session, which writeText relies on when
    // it takes the first.
    if (report.sessions.empty()) {
        return std::nullopt;
    }
    return report;
}

void writeText(std::ostream& out, const PlayedStakeReport& report, std::string_view prefix) {
    Lines lines;
    lines.blank();
    lines.add(
        "As staked:",
        (report.records == 1 ? std::string() : std::to_string(report.totals.sessions) + " of ") +
            sessionsText(report.records) + " with the chips staked");
    // The choice goes by records read, not by sessions with stakes: one staked session among 3
    // records still prints totals, under "1 of 3 sessions". With a single record the front session
    // exists only because playedStakeReport returns no empty report.
    if (report.records == 1) {
        addPlayedSession(lines, report.sessions.front().result);
    } else {
        addPlayedTotals(lines, report.totals);
    }
    lines.write(out, prefix);
}

nlohmann::ordered_json toJson(const PlayedStakeReport& report) {
    const PlayedStakeTotals& t = report.totals;
    // Made an array from the start, since a default JSON value is null and would stay so if no
    // session were added.
    nlohmann::ordered_json sessions = nlohmann::ordered_json::array();
    for (const PlayedStakeSession& session : report.sessions) {
        sessions.push_back(playedSessionJson(session));
    }
    // The shape is the same for one record as for many, unlike the text form: the totals at the
    // top and each session in the array.
    return {{"records", report.records},
            {"sessions", t.sessions},
            {"ruined_sessions", t.ranOut},
            {"bets", t.bets},
            {"staked", t.staked},
            {"net", t.net},
            {"max_drawdown", t.maxDrawdown},
            {"each_session", sessions}};
}

}  // namespace kelvash
