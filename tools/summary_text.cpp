#include "summary_text.h"

#include "chance.h"
#include "figure_text.h"
#include "replay_session.h"
#include "summary_lines.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>
#include <system_error>
#include <utility>

namespace kelvash {

namespace {

std::string utcText(std::uint32_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char text[32] = "?";
    if (gmtime_r(&time, &utc) != nullptr) {
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    }
    return text;
}

// The window's settings as its controls name them.
std::string settingsText(const ReplayOptions& options) {
    return "mode " + std::to_string(options.mode) + ", Safe Level " +
           std::to_string(options.sliderPosition.value_or(0)) + ", Catching Rows " +
           (options.catchingRows ? "on" : "off");
}

// When the replay clicks, and the clock its picks follow.
std::string timingText(const ReplayOptions& options) {
    return std::to_string(options.delayMs) + " ms between spins, clock from " +
           utcText(options.startSeconds);
}

// The lines shared by a run and by pooled sessions: the bets won and lost beside chance.
void addHitLines(Lines& lines, const HitFigures& f, PlanReport plan) {
    if (f.rate) {
        lines.add("Bets won:", std::to_string(f.hits) + " = " + hitRateText(f));
    } else {
        lines.add("Bets won:", "0, and no rate: no bet was placed");
    }
    // Chance's rate stays under the rate won that it is set beside.
    lines.add("  chance alone:", chanceRateText());
    const std::int64_t lost = f.bets - f.hits;
    lines.add("Bets lost:",
              f.bets == 0 ? std::string("0")
                          : std::to_string(lost) + " = " +
                                percent(static_cast<double>(lost) / static_cast<double>(f.bets)));
    lines.add("Net units:", units(f.net()) + (plan == PlanReport::Follows
                                                  ? "  (one unit a bet, not the plan's stakes; "
                                                    "the plan's result is below)"
                                                  : "  (one unit a bet)"));
    lines.add("  chance expects:", expectedNetText(f.expected));
    lines.add("z-score:", f.zScore ? signedFixed(*f.zScore, 2) +
                                         "  (standard deviations of the "
                                         "bets won from chance)"
                                   : std::string("undefined"));
}

// The sessions replayed; where a staking plan ended some before their spins ran out, that they
// had up to so many, and how many they played on average.
std::string sessionsReplayed(const SessionsSummary& summary) {
    const std::int64_t given = summary.input.randomSpins.value_or(0);
    if (summary.sessions == 0 || summary.spins >= summary.sessions * given) {
        return describeInput(summary.input);
    }
    const double mean = static_cast<double>(summary.spins) / static_cast<double>(summary.sessions);
    // Never rounded up to all the spins given: the sessions did end early.
    constexpr int kMostDecimals = 2;
    int decimals = 0;
    while (decimals < kMostDecimals &&
           fixed(mean, decimals) == fixed(static_cast<double>(given), decimals)) {
        ++decimals;
    }
    return describeInput(summary.input, SessionSpins::UpTo) + "; they ended after " +
           fixed(mean, decimals) + " spins on average";
}

// A file name as a shell reads it back: quoted unless it is plain.
std::string shellWord(const std::string& name) {
    if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_./"
                               "-+:,=") == std::string::npos) {
        return name;
    }
    std::string quoted = "'";
    for (const char c : name) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Logs replayed are played with the replay's picks, which follow its own clock: say so, and
// where the bets the window showed are.
std::string picksSentence(const std::vector<std::string>& records) {
    std::string sentence =
        "These are the replay's own picks for these spins, which can differ from the bets the "
        "window showed (its picks follow the real clock)";
    if (records.empty()) {
        return sentence + ".";
    }
    sentence += "; for the bets it showed, run: kelvash-replay --as-played";
    for (const std::string& record : records) {
        sentence += " " + shellWord(record);
    }
    return sentence;
}

// "first", "seventh", "21st": a spin's place, in words as far as a player counts in them.
std::string ordinal(std::int64_t place) {
    constexpr std::array<std::string_view, 12> kWords{"first", "second", "third",    "fourth",
                                                      "fifth", "sixth",  "seventh",  "eighth",
                                                      "ninth", "tenth",  "eleventh", "twelfth"};
    if (place >= 1 && place <= static_cast<std::int64_t>(kWords.size())) {
        return std::string(kWords[static_cast<std::size_t>(place - 1)]);
    }
    const std::int64_t ones = place % 10;
    const bool teens = place % 100 / 10 == 1;
    const char* suffix = teens       ? "th"
                         : ones == 1 ? "st"
                         : ones == 2 ? "nd"
                         : ones == 3 ? "rd"
                                     : "th";
    return std::to_string(place) + suffix;
}

// Whether every session, or the one run, is too short for a bet to be placed at all: a fixed
// bet is placed from the first spin.
bool tooFewForABet(std::int64_t spins, const ReplayInput& input) {
    return !input.fixedBet && spins <= spinsBeforeFirstBet(input.options);
}

// "(Red on every spin, in place of the window's picks)".
std::string fixedBetText(BetCode bet) {
    return std::string(betCaption(bet)) + " on every spin, in place of the window's picks";
}

// What a fixed bet stands for beside the window's picks.
std::string fixedBetSentence(BetCode bet) {
    return std::string(betCaption(bet)) +
           " was staked on every spin, with no window replayed: on a fair wheel every even-money "
           "bet wins " +
           std::to_string(kEvenMoneyPockets) + " times in " + std::to_string(kNumberCount) +
           " whatever came before, so the window's picks fare as this fixed bet does. Run "
           "without --bet to set them beside it.";
}

// The window's settings and timing, which a record and a fixed bet have none of.
void addWindowLines(Lines& lines, const ReplayInput& input) {
    if (!input.asPlayed && !input.fixedBet) {
        lines.add("Window settings:", settingsText(input.options));
        lines.add("Replay timing:", timingText(input.options));
    }
}

// Why spins too few place no bet, in place of figures that would all be empty.
std::string tooFewSentence(const ReplayOptions& options, bool sessions) {
    const std::int64_t before = spinsBeforeFirstBet(options);
    return "No bet was placed: in mode " + std::to_string(options.mode) +
           " a lit bet first appears after " + (sessions ? "a session's " : "the ") +
           ordinal(before) + " spin, and " + (sessions ? "its " : "the ") + ordinal(before + 1) +
           " spin is the first that can judge it.";
}

}  // namespace

void writeText(std::ostream& out, const RunSummary& summary, std::string_view prefix,
               PlanReport plan) {
    Lines lines;
    const bool asPlayed = summary.input.asPlayed;
    // A record's rows may come from either mode: only a replay knows when its first bet can come.
    const bool tooFew = !asPlayed && tooFewForABet(summary.spins, summary.input);
    const std::optional<BetCode> fixedBet = summary.input.fixedBet;
    lines.add(asPlayed ? "As played:" : "Replayed:", describeInput(summary.input));
    lines.add("Spins:", std::to_string(summary.spins));
    if (tooFew) {
        lines.add("Bets placed:", "none: too few spins for the first bet");
    } else {
        lines.add("Bets placed:",
                  std::to_string(summary.judged.bets) + "  (" +
                      (fixedBet ? fixedBetText(*fixedBet)
                                : "of " + std::to_string(summary.shown) +
                                      " lit in all; a bet counts when a spin came while it was "
                                      "lit") +
                      ")");
        addHitLines(lines, summary.judged, plan);
        lines.add("Longest losing run:", betsInARow(summary.longestMissRun));
        if (summary.longestMissRun > 0) {
            lines.add("  chance gives:",
                      runChanceText(summary.longestMissRunChance,
                                    "in " + std::to_string(summary.judged.bets) + " bets"));
        }
    }
    addWindowLines(lines, summary.input);
    lines.blank();
    lines.wrapped(tooFew ? tooFewSentence(summary.input.options, false)
                         : meaning(summary.judged.verdict));
    if (fixedBet) {
        lines.blank();
        lines.wrapped(fixedBetSentence(*fixedBet));
    } else if (!summary.input.randomSpins && !asPlayed) {
        lines.blank();
        lines.wrapped(picksSentence(summary.recordsBeside));
    }
    lines.write(out, prefix);
}

void writeText(std::ostream& out, const SessionsSummary& summary, std::string_view prefix,
               PlanReport plan) {
    Lines lines;
    lines.add("Replayed:", sessionsReplayed(summary));
    lines.add("Spins:", std::to_string(summary.spins));
    const ReplayOptions& options = summary.input.options;
    const std::optional<BetCode> fixedBet = summary.input.fixedBet;
    if (tooFewForABet(summary.input.randomSpins.value_or(0), summary.input)) {
        lines.add("Bets placed:", "none: too few spins a session for the first bet");
        addWindowLines(lines, summary.input);
        lines.blank();
        lines.wrapped(tooFewSentence(options, true));
        lines.write(out, prefix);
        return;
    }
    lines.add("Bets placed:", std::to_string(summary.pooled.bets) + "  (" +
                                  fixed(summary.meanBets, 2) + " a session" +
                                  (fixedBet ? "; " + fixedBetText(*fixedBet) : "") + ")");
    addHitLines(lines, summary.pooled, plan);
    lines.add("Longest losing run:", betsInARow(summary.longestMissRun) + "  (in one session)");
    if (summary.longestMissRun > 0) {
        lines.add("  chance gives:",
                  runChanceText(summary.longestMissRunChance, "somewhere in as many sessions"));
    }
    addWindowLines(lines, summary.input);
    lines.blank();
    lines.wrapped("Net units a session, over the " + std::to_string(summary.sessions) +
                  " sessions and as chance alone deals them over " +
                  std::to_string(summary.chanceBets) +
                  " bets (the sessions' mean number of bets placed, rounded):");
    const auto row = [&](std::string_view label, const std::string& observed,
                         const std::string& chance) {
        lines.row(label, {observed, chance});
    };
    row("", "observed", "chance");
    const NetDistribution& o = summary.observed;
    const NetDistribution& c = summary.chance;
    row("mean", signedFixed(o.mean, 2), signedFixed(c.mean, 2));
    row("5th percentile", signedWhole(o.p5), signedWhole(c.p5));
    row("median", signedWhole(o.p50), signedWhole(c.p50));
    row("95th percentile", signedWhole(o.p95), signedWhole(c.p95));
    row("sessions ahead", percent(o.ahead), percent(c.ahead));
    lines.blank();
    lines.wrapped(meaning(summary.pooled.verdict));
    if (fixedBet) {
        lines.blank();
        lines.wrapped(fixedBetSentence(*fixedBet));
    }
    lines.write(out, prefix);
}

void writeWrapped(std::ostream& out, std::string_view text, std::string_view prefix) {
    Lines lines;
    lines.wrapped(text);
    lines.write(out, prefix);
}

}  // namespace kelvash
