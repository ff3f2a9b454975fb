/*
 * Lays out the wheel check twice from one WheelReport: as labelled lines for people and as a JSON
 * object. For text, helpers append their sections to one shared Lines, in the order pockets,
 * sectors, distances, arc, and a single write at the end adds the prefix. The JSON goes through
 * the same sections in the same order and asks the same check functions, so a figure changed in
 * one form usually needs its counterpart changed in the other. Results that may be absent are left
 * out of the text and become null in the JSON.
 */
#include "wheel_report.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "figure_text.h"
#include "summary_lines.h"
#include "wheel.h"

namespace kelvash {

namespace {

using Counts = std::array<std::int64_t, kNumberCount>;

// The 37 counts ten to a line, each after its number and right-aligned under the others.
void addCounts(Lines& lines, const Counts& counts) {
    // The longest count sets the width for the whole table, not for one line, so the columns agree
    // from line to line. With a largest count of 112 the width is 3, and a count of 9 gets two
    // spaces before it.
    const std::size_t width =
        std::to_string(*std::max_element(counts.begin(), counts.end())).size();
    constexpr int kCountsALine = 10;
    for (int first = 0; first < kNumberCount; first += kCountsALine) {
        std::string line;
        // The min stops the last line at the wheel's end: with 37 numbers the lines begin at 0,
        // 10, 20 and 30, and the last holds only 30 to 36.
        for (int n = first; n < std::min(first + kCountsALine, kNumberCount); ++n) {
            const std::string count = std::to_string(counts[static_cast<std::size_t>(n)]);
            // One more space before a one-digit number makes up for its missing digit, so 7 and 17
            // end in the same column.
            line += n < 10 ? "   " : "  ";
            line += std::to_string(n) + ": " + std::string(width - count.size(), ' ') + count;
        }
        lines.plain(line);
    }
}

void addPockets(Lines& lines, const PocketCounts& pockets) {
    // Taken once, so the heading, the chi-squared line and the closing sentence all speak of the
    // same check.
    const WheelCheck check = pockets.check();
    lines.blank();
    lines.plain("Wheel check: spins per pocket over " + std::to_string(check.spins) +
                " spins, a fair wheel's share " + fairShareText(check.spins, 1) + " each:");
    addCounts(lines, pockets.counts());
    lines.add("Chi-squared:", chiSquaredText(check));
    lines.add("To see a bias:", detectableBiasText(check.spins));
    lines.add("", reckonedBiasText());
    lines.blank();
    lines.wrapped(wheelMeaning(check));
}

int sectorSize(Sector sector) {
    return static_cast<int>(sectorNumbers(sector).count());
}

// The caller passes the spins, so the sectors are measured against the same total as the pockets
// and the arc.
void addSectors(Lines& lines, const Counts& counts, std::int64_t spins) {
    lines.blank();
    lines.plain("Sectors of the wheel over " + spinsText(spins) + ":");
    for (const Sector sector : kSectors) {
        lines.add(std::string(sectorName(sector)) + ":",
                  sectorHitsText(sectorHits(counts, sector), sectorSize(sector), spins));
    }
}

void addDistances(Lines& lines, const DealerDistances& distances) {
    lines.blank();
    // The share is reckoned from the number of distances, not of spins, since a distance needs two
    // spins to lie between.
    lines.wrapped("Dealer's distances, pockets clockwise from each spin to the next (" +
                  std::to_string(distances.count()) + " in all), a fair wheel's share " +
                  fairShareText(distances.count(), 1) + " each:");
    addCounts(lines, distances.counts());
    lines.add("Chi-squared:", chiSquaredText(distances.check(), "of each distance"));
    // With no commonest distance to name, the line is left out altogether.
    if (const std::optional<DealerDistances::Commonest> commonest = distances.commonest()) {
        lines.addWrapped("Commonest distance:",
                         commonestDistanceText(*commonest, commonestChance(*commonest)));
    }
}

// The arc is chosen by looking at the counts, so its hits are judged by arcChance, which is given
// the arc's length and the spins, and not as a sector named beforehand would be.
void addArc(Lines& lines, const Counts& counts, std::int64_t spins, int length) {
    const BusiestArc arc = busiestArc(counts, length);
    lines.blank();
    lines.addWrapped("Busiest arc:", busiestArcText(arc, spins));
    lines.addWrapped("  by chance:", arcChanceSentence(arc, arcChance(spins, length, arc.hits)));
    lines.addWrapped("  to see a bias:", reckonedArcText(length));
}

// A chance that may be simulated or bounded: its standard error null where it is exact.
void addChance(nlohmann::ordered_json& json, const ArcChance& chance) {
    json["chance"] = chance.chance;
    // The value is wrapped by hand because a double and nullptr share no type for the conditional;
    // nullptr then becomes JSON null.
    json["standard_error"] =
        chance.standardError ? nlohmann::ordered_json(*chance.standardError) : nullptr;
    json["at_most"] = chance.atMost;
}

}  // namespace

void writeText(std::ostream& out, const WheelReport& report, std::string_view prefix) {
    const Counts& counts = report.pockets.counts();
    const std::int64_t spins = report.pockets.check().spins;
    Lines lines;
    addPockets(lines, report.pockets);
    addSectors(lines, counts, spins);
    addDistances(lines, report.distances);
    addArc(lines, counts, spins, report.arcLength);
    lines.write(out, prefix);
}

nlohmann::ordered_json toJson(const WheelReport& report) {
    const PocketCounts& pockets = report.pockets;
    const WheelCheck check = pockets.check();
    const std::optional<double> bias = detectableBias(check.spins);
    nlohmann::ordered_json json = {
        {"spins", check.spins},
        {"counts", pockets.counts()},
        {"chi_squared", check.chiSquared},
        {"degrees_of_freedom", kWheelDegreesOfFreedom},
        {"p_value", check.pValue},
        {"detectable_bias", bias ? nlohmann::ordered_json(*bias) : nullptr},
        {"reckoned_bias", kReckonedBias},
        {"spins_to_detect_reckoned_bias", spinsToDetect(kReckonedBias)},
        {"meaning", wheelMeaning(check)}};

    // Made an array outright, so it would be written as [] and not null even with no sector to
    // add.
    nlohmann::ordered_json sectors = nlohmann::ordered_json::array();
    for (const Sector sector : kSectors) {
        sectors.push_back({{"name", sectorName(sector)},
                           {"numbers", sectorSize(sector)},
                           {"hits", sectorHits(pockets.counts(), sector)},
                           {"share", fairShare(check.spins, sectorSize(sector))}});
    }
    json["sectors"] = sectors;

    const DealerDistances& distances = report.distances;
    const WheelCheck distanceCheck = distances.check();
    nlohmann::ordered_json commonest = nullptr;
    if (const std::optional<DealerDistances::Commonest> most = distances.commonest()) {
        // The assignment replaces the whole value, so it has to come before addChance, which adds
        // its three keys to this object.
        commonest = {{"distance", most->distance}, {"times", most->times}, {"tied", most->tied}};
        addChance(commonest, commonestChance(*most));
    }
    // Without a commonest distance the key stays, holding null, so a reader finds the same keys
    // whatever the spins were.
    json["distances"] = {{"counts", distances.counts()},
                         {"chi_squared", distanceCheck.chiSquared},
                         {"p_value", distanceCheck.pValue},
                         {"commonest", commonest}};

    const BusiestArc arc = busiestArc(pockets.counts(), report.arcLength);
    nlohmann::ordered_json arcJson = {{"length", arc.length},
                                      {"first", arc.first},
                                      {"hits", arc.hits},
                                      {"share", fairShare(check.spins, arc.length)}};
    addChance(arcJson, arcChance(check.spins, arc.length, arc.hits));
    arcJson["weight_reckoned"] = kReckonedArcWeight;
    // Here value() counts on arcSpinsToDetect having an answer for this arc length at the reckoned
    // weight.
    arcJson["spins_to_show"] = arcSpinsToDetect(arc.length, kReckonedArcWeight).value();
    json["arc"] = arcJson;
    return json;
}

}  // namespace kelvash
