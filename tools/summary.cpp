/*
 * Turns the results of replayed or simulated roulette bets into figures and gives them out as
 * aligned text or JSON. summarizeRun and summarizeSessions come first: they gather the counts and
 * pass them to hitFigures, which sets the rate, interval, z-score and verdict. The writers then
 * only read the finished summary: writeText gathers its lines in a Lines and puts the prefix in
 * front at the end, while toJson starts from headJson and appends its keys in order. Both forms
 * take their closing sentence from meaning, so text and JSON agree on the verdict.
 */
#include "summary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "kelvash_app.h"

namespace kelvash {

namespace {

// The column where values start: "Hits:" has 5 characters, so 16 spaces follow it.
constexpr std::size_t kLabelWidth = 21;
constexpr std::size_t kTextWidth = 96;

// Decimal text, the same in every locale: the figures must read alike everywhere.
std::string fixed(double value, int decimals) {
    // A value whose digits don't fit here makes to_chars report an error, and the text becomes "?"
    // rather than a number cut short.
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc{}) {
        return "?";
    }
    // to_chars writes no terminating zero, so the end pointer must bound the text.
    std::string text(buffer, end);
    // A value that rounds to zero reads 0, not -0.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        // -0.004 at two decimals arrives as "-0.00" and leaves as "0.00"; "-0.01" holds a 1 and
        // keeps its sign.
        text.erase(0, 1);
    }
    return text;
}

// Judges the sign by the rounded text, not the value: "1.50" becomes "+1.50", while 0.004 at two
// decimals is "0.00" and gets no plus. The text must not be empty, since front() reads its first
// character.
std::string withSign(std::string text) {
    return text.front() == '-' || text.find_first_not_of("0.") == std::string::npos ? text
                                                                                    : "+" + text;
}

std::string signedFixed(double value, int decimals) {
    return withSign(fixed(value, decimals));
}

// to_string already writes the minus, so only a positive value needs its sign added; 0 stays bare.
std::string signedWhole(std::int64_t value) {
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

// Takes a fraction, not a percentage: 18/37 gives "48.65%".
std::string percent(double rate) {
    return fixed(rate * 100.0, 2) + "%";
}

// The slider is tested for holding a position, not for its value, so one moved back to 0 reads
// "moved to 0" and one never moved reads "at 0".
std::string settingsText(const ReplayOptions& options) {
    std::string text = "mode " + std::to_string(options.mode) + ", Safe Level slider ";
    text += options.sliderPosition ? "moved to " + std::to_string(*options.sliderPosition)
                                   : std::string("at 0");
    text += options.catchingRows ? ", rows caught" : ", rows not caught";
    text += ", delay " + std::to_string(options.delayMs) + " ms, start " +
            std::to_string(options.startSeconds);
    return text;
}

// The lines of a summary, before the prefix is put in front.
class Lines {
  public:
    // Pads the label to kLabelWidth. The comparison comes before the subtraction because sizes are
    // unsigned and would wrap; a label of 21 characters or more gets one space, so it never
    // touches its value.
    void add(std::string_view label, const std::string& value) {
        std::string line(label);
        line.append(kLabelWidth > label.size() ? kLabelWidth - label.size() : 1, ' ');
        lines_.push_back(line + value);
    }
    void plain(std::string line) { lines_.push_back(std::move(line)); }
    void blank() { lines_.emplace_back(); }
    // Breaks `text` at spaces into lines of at most kTextWidth characters.
    void wrapped(std::string_view text) {
        std::string line;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(' ', start);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            const std::string_view word = text.substr(start, end - start);
            // The 1 counts the joining space: after 90 characters a word of 5 still fits (96), one
            // of 6 starts a new line. A word longer than the width is never cut and stands on a
            // line of its own.
            if (!line.empty() && line.size() + 1 + word.size() > kTextWidth) {
                lines_.push_back(line);
                line.clear();
            }
            if (!line.empty()) {
                line += ' ';
            }
            line += word;
            // Steps over the space; after the last word this passes the end of the text and stops
            // the loop.
            start = end + 1;
        }
        if (!line.empty()) {
            lines_.push_back(line);
        }
    }
    // An empty line marks a gap between blocks. It is kept only without a prefix, so prefixed
    // output has no bare "# " lines and no unmarked ones.
    void write(std::ostream& out, std::string_view prefix) const {
        for (const std::string& line : lines_) {
            if (line.empty()) {
                if (prefix.empty()) {
                    out << '\n';
                }
                continue;
            }
            out << prefix << line << '\n';
        }
    }

  private:
    std::vector<std::string> lines_;
};

// The lines shared by a run and by pooled sessions: the hits beside chance.
void addHitLines(Lines& lines, const HitFigures& f, std::string_view rateLabel) {
    lines.add("Hits:", std::to_string(f.hits));
    // The interval is read without a test of its own, so rate and interval must be set together,
    // as hitFigures does for any number of bets above zero.
    if (f.rate) {
        lines.add(rateLabel, percent(*f.rate) + "  (95% Wilson interval " +
                                 percent(f.interval->low) + " to " + percent(f.interval->high) +
                                 ")");
    } else {
        lines.add(rateLabel, "undefined: no judged shown bet");
    }
    lines.add("  chance gives:", percent(kHitProbability) + "  (break-even: 50.00%)");
    lines.add("Net units:", signedWhole(f.net()) + "  (one unit staked on each judged shown bet)");
    lines.add("  chance expects:", signedFixed(f.expected.mean, 2) + "  (95% band " +
                                       signedFixed(f.expected.band.low, 2) + " to " +
                                       signedFixed(f.expected.band.high, 2) + ")");
    lines.add("z-score of hits:", f.zScore ? signedFixed(*f.zScore, 2) : std::string("undefined"));
}

// A braced list of pairs that each begin with a string becomes a JSON object, not an array.
nlohmann::ordered_json intervalJson(const Interval& interval) {
    return {{"low", interval.low}, {"high", interval.high}};
}

// Builds the opening keys shared by both toJson forms. ordered_json keeps keys in the order they
// are inserted, so the order of the statements here is the order in the output.
nlohmann::ordered_json headJson(const ReplayInput& input) {
    nlohmann::ordered_json json;
    json["tool"] = "kelvash-replay";
    json["version"] = std::string(kVersion);
    nlohmann::ordered_json what;
    // randomSpins decides the kind of input: when it is set the logs are ignored, and without it
    // sessions and seed are. With sessions the seed is named first_seed, since later sessions
    // count up from it.
    if (input.randomSpins) {
        what["random_spins"] = *input.randomSpins;
        if (input.sessions) {
            what["sessions"] = *input.sessions;
            what["first_seed"] = input.seed;
        } else {
            what["seed"] = input.seed;
        }
    } else {
        what["logs"] = input.logs;
    }
    what["description"] = describeInput(input);
    json["input"] = what;
    const ReplayOptions& options = input.options;
    json["settings"] = {
        {"mode", options.mode},
        {"safe_level",
         options.sliderPosition ? nlohmann::ordered_json(*options.sliderPosition) : nullptr},
        {"catching_rows", options.catchingRows},
        {"delay_ms", options.delayMs},
        {"start_seconds", options.startSeconds}};
    return json;
}

// Rates stay fractions here, unlike the percentages of the text. Without bets the rate is written
// as null, so the key is present in every output.
void addHitJson(nlohmann::ordered_json& json, const HitFigures& f) {
    json["judged_shown_bets"] = f.bets;
    json["hits"] = f.hits;
    json["hit_rate"] = f.rate ? nlohmann::ordered_json(*f.rate) : nullptr;
    json["hit_rate_95"] = f.interval ? intervalJson(*f.interval) : nullptr;
    json["chance_hit_rate"] = kHitProbability;
    json["break_even_hit_rate"] = 0.5;
    json["net_units"] = f.net();
    json["chance_net"] = {
        {"mean", f.expected.mean}, {"low", f.expected.band.low}, {"high", f.expected.band.high}};
    json["z_score"] = f.zScore ? nlohmann::ordered_json(*f.zScore) : nullptr;
}

// ahead stays a fraction, which the text form shows as a percentage.
nlohmann::ordered_json distributionJson(const NetDistribution& d) {
    return {{"mean", d.mean}, {"p5", d.p5}, {"p50", d.p50}, {"p95", d.p95}, {"ahead", d.ahead}};
}

}  // namespace

std::string describeInput(const ReplayInput& input) {
    if (!input.randomSpins) {
        std::string text;
        for (const std::string& log : input.logs) {
            text += (text.empty() ? "" : ", ") + log;
        }
        return text;
    }
    const std::string spins = std::to_string(*input.randomSpins) + " random spins";
    if (!input.sessions) {
        return spins + ", seed " + std::to_string(input.seed);
    }
    // The last seed is inclusive, hence the minus one: 3 sessions from seed 7 use 7, 8 and 9.
    const auto last = input.seed + static_cast<std::uint64_t>(*input.sessions - 1);
    return std::to_string(*input.sessions) + " sessions of " + spins + ", seeds " +
           std::to_string(input.seed) + " to " + std::to_string(last);
}

// Computes the figures and then picks the verdict by where 18/37 (0.4865) lies against the
// interval. 60 hits in 100 bets give about 0.502 to 0.691, wholly above it, so AboveChance; 50 in
// 100 give about 0.404 to 0.596, which contains it, so Chance.
HitFigures hitFigures(std::int64_t hits, std::int64_t bets) {
    HitFigures f;
    f.bets = bets;
    f.hits = hits;
    f.interval = wilsonInterval(hits, bets);
    f.zScore = hitZScore(hits, bets);
    f.expected = expectedNet(bets);
    // Returning here avoids dividing by zero and reading the interval; rate stays empty and the
    // verdict keeps its default, NothingToJudge.
    if (bets == 0) {
        return f;
    }
    f.rate = static_cast<double>(hits) / static_cast<double>(bets);
    // Both ends are inclusive: an interval that just touches the chance rate still counts as
    // chance.
    if (f.interval->low <= kHitProbability && kHitProbability <= f.interval->high) {
        f.verdict = Verdict::Chance;
    } else {
        f.verdict = *f.rate > kHitProbability ? Verdict::AboveChance : Verdict::BelowChance;
    }
    return f;
}

// The views point at string literals, so they stay valid after the call. With no default label, a
// compiler can warn when a new enumerator has no case.
std::string_view meaning(Verdict verdict) {
    switch (verdict) {
        case Verdict::NothingToJudge:
            return "No shown bet was judged by a next spin, so there is nothing to judge.";
        case Verdict::Chance:
            return "The hit rate is what chance alone gives: these recommendations show no "
                   "edge, and every flat bet loses 1/37 of its stake on average.";
        case Verdict::AboveChance:
            return "The hit rate lies above the 95% band of chance, yet one result in twenty "
                   "falls outside that band by chance alone, and no betting system changes the "
                   "wheel's odds: every flat bet still loses 1/37 of its stake on average.";
        case Verdict::BelowChance:
            return "The hit rate lies below the 95% band of chance; one result in twenty falls "
                   "outside that band by chance alone, and no betting system changes the "
                   "wheel's odds: every flat bet loses 1/37 of its stake on average.";
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

// These names are written into the JSON, so renaming one changes the output its readers see.
std::string_view verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::NothingToJudge:
            return "nothing_to_judge";
        case Verdict::Chance:
            return "chance";
        case Verdict::AboveChance:
            return "above_chance";
        case Verdict::BelowChance:
            return "below_chance";
    }
    return {};
}

// The hit figures rest on judged bets alone; shown also counts a bet that no next spin judged, so
// the two counts can differ.
RunSummary summarizeRun(ReplayInput input, const ShownBets& bets) {
    RunSummary summary;
    summary.input = std::move(input);
    summary.spins = bets.spins();
    summary.judgedSpins = bets.judgedSpins();
    summary.shown = bets.shown();
    summary.judged = hitFigures(bets.judged().hits(), bets.judged().count());
    summary.longestMissRun = bets.judged().longestMissRun();
    return summary;
}

// Adds up hits and bets before taking a rate, so a session weighs by its bets: 10 of 10 and 40 of
// 90 pool to 50%, where averaging the two rates would give 72%.
SessionsSummary summarizeSessions(ReplayInput input, std::span<const SessionResult> results) {
    // Comes first because the mean below divides by the number of sessions and the observed nets
    // are dereferenced unchecked.
    if (results.empty()) {
        throw std::invalid_argument("a summary of sessions needs at least one session");
    }
    SessionsSummary summary;
    summary.input = std::move(input);
    summary.sessions = static_cast<std::int64_t>(results.size());
    std::int64_t bets = 0;
    std::int64_t hits = 0;
    std::vector<std::int64_t> nets;
    nets.reserve(results.size());
    for (const SessionResult& result : results) {
        summary.spins += result.spins;
        bets += result.judgedBets;
        hits += result.hits;
        summary.longestMissRun = std::max(summary.longestMissRun, result.longestMissRun);
        // One net for each session, also those without a judged bet, so the percentiles run over
        // all sessions.
        nets.push_back(result.net());
    }
    summary.pooled = hitFigures(hits, bets);
    summary.meanBets = static_cast<double>(bets) / static_cast<double>(summary.sessions);
    // Chance is worked out for a whole number of bets; llround takes halves away from zero, so a
    // mean of 12.5 becomes 13. It must be set before chanceNets reads it.
    summary.chanceBets = std::llround(summary.meanBets);
    summary.observed = *observedNets(std::move(nets));
    summary.chance = chanceNets(summary.chanceBets);
    return summary;
}

// The lines are gathered first and written in one pass, so the prefix reaches wrapped lines too.
void writeText(std::ostream& out, const RunSummary& summary, std::string_view prefix) {
    Lines lines;
    lines.add("Replayed:", describeInput(summary.input));
    lines.add("Settings:", settingsText(summary.input.options));
    lines.add("Spins:", std::to_string(summary.spins));
    lines.add("Judged spins:", std::to_string(summary.judgedSpins));
    lines.add("Bets shown:", std::to_string(summary.shown));
    lines.add("Judged shown bets:", std::to_string(summary.judged.bets));
    addHitLines(lines, summary.judged, "Hit rate:");
    lines.add("Longest miss run:", std::to_string(summary.longestMissRun));
    lines.blank();
    lines.wrapped(meaning(summary.judged.verdict));
    lines.write(out, prefix);
}

void writeText(std::ostream& out, const SessionsSummary& summary, std::string_view prefix) {
    Lines lines;
    lines.add("Replayed:", describeInput(summary.input));
    lines.add("Settings:", settingsText(summary.input.options));
    lines.add("Spins:", std::to_string(summary.spins));
    lines.add("Judged shown bets:", std::to_string(summary.pooled.bets) + "  (" +
                                        fixed(summary.meanBets, 2) + " a session)");
    addHitLines(lines, summary.pooled, "Pooled hit rate:");
    lines.add("Longest miss run:", std::to_string(summary.longestMissRun) + "  (in any session)");
    lines.blank();
    lines.wrapped("Net units a session, observed over " + std::to_string(summary.sessions) +
                  " sessions and as chance deals them over " + std::to_string(summary.chanceBets) +
                  " bets (the sessions' mean number of judged shown bets, rounded):");
    // Builds a table line with two right-aligned cells, 12 wide, ending at columns 33 and 45. A
    // longer cell gets one space and pushes the rest right.
    const auto row = [&](std::string_view label, const std::string& observed,
                         const std::string& chance) {
        std::string line = "  ";
        line += label;
        // Labels here may have at most 19 characters: the subtraction is unsigned and unguarded,
        // and a longer one would wrap to a huge count.
        line.append(kLabelWidth - 2 - label.size(), ' ');
        line.append(observed.size() < 12 ? 12 - observed.size() : 1, ' ');
        line += observed;
        line.append(chance.size() < 12 ? 12 - chance.size() : 1, ' ');
        line += chance;
        // plain keeps the padding; wrapped would drop the leading spaces.
        lines.plain(line);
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
    lines.write(out, prefix);
}

// addHitJson goes between the counts and the miss run, which fixes where its keys appear.
nlohmann::ordered_json toJson(const RunSummary& summary) {
    nlohmann::ordered_json json = headJson(summary.input);
    json["spins"] = summary.spins;
    json["judged_spins"] = summary.judgedSpins;
    json["bets_shown"] = summary.shown;
    addHitJson(json, summary.judged);
    json["longest_miss_run"] = summary.longestMissRun;
    json["verdict"] = verdictName(summary.judged.verdict);
    json["meaning"] = meaning(summary.judged.verdict);
    return json;
}

nlohmann::ordered_json toJson(const SessionsSummary& summary) {
    nlohmann::ordered_json json = headJson(summary.input);
    json["sessions"] = summary.sessions;
    json["spins"] = summary.spins;
    addHitJson(json, summary.pooled);
    json["longest_miss_run"] = summary.longestMissRun;
    // The nested pairs become objects in turn, so observed and chance carry the same keys and can
    // be compared one by one.
    json["distribution"] = {{"mean_judged_shown_bets", summary.meanBets},
                            {"chance_bets", summary.chanceBets},
                            {"observed", distributionJson(summary.observed)},
                            {"chance", distributionJson(summary.chance)}};
    json["verdict"] = verdictName(summary.pooled.verdict);
    json["meaning"] = meaning(summary.pooled.verdict);
    return json;
}

}  // namespace kelvash
