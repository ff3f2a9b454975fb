/*
 * Writes a finished run or sessions summary as one JSON object, computing no figures of its own.
 * Both toJson forms start from headJson, which describes the input and, where they apply, the
 * settings; they then append counts, the shared hit figures and the verdict with its sentence.
 * Keys come out in the order they are inserted, so moving a statement moves its key.
 */
#include "summary_json.h"

#include "figure_text.h"
#include "kelvash_app.h"

namespace kelvash {

namespace {

// Pairs that begin with a string make an object; other lists would become arrays.
nlohmann::ordered_json intervalJson(const Interval& interval) {
    return {{"low", interval.low}, {"high", interval.high}};
}

// Tests randomSpins first, then asPlayed, and treats what is left as logs. The same list of names
// is called "records" or "logs" by that choice, and only logs carry a format and a reading order.
nlohmann::ordered_json headJson(const ReplayInput& input) {
    nlohmann::ordered_json json;
    json["tool"] = "kelvash-replay";
    json["version"] = std::string(kVersion);
    nlohmann::ordered_json what;
    if (input.randomSpins) {
        what["random_spins"] = *input.randomSpins;
        if (input.sessions) {
            what["sessions"] = *input.sessions;
            what["first_seed"] = input.seed;
        } else {
            what["seed"] = input.seed;
        }
    } else if (input.asPlayed) {
        what["records"] = input.logs;
    } else {
        what["logs"] = input.logs;
        what["format"] = input.reading.format == SpinFormat::List ? "list" : "log";
        what["newest_first"] = input.reading.newestFirst;
    }
    what["description"] = describeInput(input);
    // The key appears only when a fixed bet was set; it is left out rather than null.
    if (input.fixedBet) {
        what["fixed_bet"] = betCaption(*input.fixedBet);
    }
    json["input"] = what;
    // "settings" is then missing altogether, so a reader must not count on the key.
    if (input.asPlayed || input.fixedBet) {
        return json;  // a record keeps no settings of the window's, and a fixed bet has no window
    }
    const ReplayOptions& options = input.options;
    json["settings"] = {
        {"mode", options.mode},
        // The slider's position, 0 where it was never moved, as the text summary says it.
        {"safe_level", options.sliderPosition.value_or(0)},
        {"catching_rows", options.catchingRows},
        {"delay_ms", options.delayMs},
        {"start_seconds", options.startSeconds}};
    return json;
}

// Missing optionals become null while their keys stay, so the object has the same shape with no
// judged bets as with many.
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
    // The cast gives both branches one type; a bare double and nullptr have none in common.
    json["z_score"] = f.zScore ? nlohmann::ordered_json(*f.zScore) : nullptr;
}

nlohmann::ordered_json distributionJson(const NetDistribution& d) {
    return {{"mean", d.mean}, {"p5", d.p5}, {"p50", d.p50}, {"p95", d.p95}, {"ahead", d.ahead}};
}

}  // namespace

nlohmann::ordered_json toJson(const RunSummary& summary) {
    nlohmann::ordered_json json = headJson(summary.input);
    if (!summary.input.randomSpins && !summary.input.asPlayed) {
        // headJson has already stored "input", so this adds to that object and lands after its
        // other keys. Random spins and as-played records leave it out.
        json["input"]["as_played_records"] = summary.recordsBeside;
    }
    json["spins"] = summary.spins;
    json["judged_spins"] = summary.judgedSpins;
    json["bets_shown"] = summary.shown;
    addHitJson(json, summary.judged);
    json["longest_miss_run"] = summary.longestMissRun;
    json["longest_miss_run_chance"] = summary.longestMissRunChance;
    json["verdict"] = verdictName(summary.judged.verdict);
    json["meaning"] = meaning(summary.judged.verdict);
    return json;
}

// The hit figures here are those of all sessions pooled, under the same keys as a single run's.
nlohmann::ordered_json toJson(const SessionsSummary& summary) {
    nlohmann::ordered_json json = headJson(summary.input);
    json["sessions"] = summary.sessions;
    json["spins"] = summary.spins;
    addHitJson(json, summary.pooled);
    json["longest_miss_run"] = summary.longestMissRun;
    json["longest_miss_run_chance"] = summary.longestMissRunChance;
    // chance_bets is the rounded mean beside it and tells how many bets the chance figures assume.
    json["distribution"] = {{"mean_judged_shown_bets", summary.meanBets},
                            {"chance_bets", summary.chanceBets},
                            {"observed", distributionJson(summary.observed)},
                            {"chance", distributionJson(summary.chance)}};
    json["verdict"] = verdictName(summary.pooled.verdict);
    json["meaning"] = meaning(summary.pooled.verdict);
    return json;
}

}  // namespace kelvash
