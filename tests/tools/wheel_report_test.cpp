// kelvash-replay --wheel beyond the pockets: the named sectors, the dealer's distances and the
// busiest arc of a log small enough to work out by hand from the wheel's order, in text, CSV and
// JSON; the distances never measured from one file into the next.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "arc_check.h"
#include "case_name.h"
#include "dealer_distances.h"
#include "figure_text.h"
#include "tool_test_support.h"
#include "wheel.h"
#include "wheel_check.h"

namespace kelvash {
namespace {

using test::CliRun;
using test::lines;
using test::runTool;
using test::ScratchFolder;

// Round the wheel clockwise: 26, 0, 32, 15, 19 stand in a row (places 36, 0, 1, 2, 3), 5 at
// place 19 and 1 at place 23.
const std::vector<int> kHandWheel{0, 32, 15, 0, 26, 19, 5, 5, 1, 0};
constexpr std::int64_t kHandSpins = 10;

// Zero three times, 32, 15, 26 and 19 once: 7 hits in the neighbours of zero, of which all but
// 19 lie in zero's game; 5 twice in the third opposite zero; 1 among the orphans.
struct SectorHits {
    Sector sector;
    std::int64_t hits;
};
constexpr std::array<SectorHits, 4> kHandSectors{{{Sector::NeighboursOfZero, 7},
                                                  {Sector::ThirdOpposite, 2},
                                                  {Sector::Orphans, 1},
                                                  {Sector::ZeroGame, 6}}};

// Pockets clockwise from each spin to the next: 0 to 32 is 1, 32 to 15 is 1, 15 to 0 is 35, 0
// to 26 is 36, 26 to 19 is 4, 19 to 5 is 16, 5 to 5 is 0, 5 to 1 is 4, 1 to 0 is 14.
const std::vector<int> kHandDistances{1, 1, 35, 36, 4, 16, 0, 4, 14};

std::array<std::int64_t, kNumberCount> handDistanceCounts() {
    std::array<std::int64_t, kNumberCount> counts{};
    for (const int d : kHandDistances) {
        ++counts[static_cast<std::size_t>(d)];
    }
    return counts;
}

// 1 and 4 come twice each, the rest once: the commonest is 1 (the smaller), tied with 4.
// Against a share of 9/37 a distance: sum c^2 37/9 - 9 = 13 37/9 - 9 = 400/9.
constexpr int kHandCommonest = 1;
constexpr std::int64_t kHandCommonestTimes = 2;
constexpr int kHandCommonestTied = 2;
constexpr double kHandDistanceChiSquared = 400.0 / 9.0;

// Some distance twice in 9: all but 9 different distances, 1 - 37 36 ... 29 / 37^9.
double someDistanceTwiceIn9() {
    double allDifferent = 1.0;
    for (int k = 0; k < 9; ++k) {
        allDifferent *= static_cast<double>(kNumberCount - k) / kNumberCount;
    }
    return 1.0 - allDifferent;
}

// Of the arcs of 5, 26 0 32 15 19 has them all: 7 hits; the arcs beside it lose 19 or 26.
const BusiestArc kHandArc{26, kDefaultArc, 7};

// The value after `label` with the lines that carry it on under it, joined by spaces; none when
// no line starts with `label`.
std::optional<std::string> labelled(const std::string& text, const std::string& label) {
    const std::vector<std::string> all = lines(text);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i].starts_with(label)) {
            continue;
        }
        const std::size_t column = all[i].find_first_not_of(' ', label.size());
        if (column == std::string::npos) {
            return std::string();
        }
        std::string value = all[i].substr(column);
        // A line carries the value on when, after the CSV's "# " if the label has it, it is
        // blank up to the value's column and not beyond.
        const std::size_t prefix = label.starts_with("# ") ? 2 : 0;
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const std::string& next = all[j];
            if (next.compare(0, prefix, label, 0, prefix) != 0 ||
                next.find_first_not_of(' ', prefix) != column) {
                break;
            }
            value += " " + next.substr(column);
        }
        return value;
    }
    return std::nullopt;
}

// The 37 counts of the table that follows the line starting with `heading`: "   0: 1   1: 2 …".
std::array<std::int64_t, kNumberCount> tableAfter(const std::string& text,
                                                  const std::string& heading) {
    std::array<std::int64_t, kNumberCount> counts{};
    counts.fill(-1);
    const std::vector<std::string> all = lines(text);
    std::size_t at = 0;
    while (at < all.size() && !all[at].starts_with(heading)) {
        ++at;
    }
    while (at < all.size() && !all[at].starts_with("   0:")) {
        ++at;
    }
    for (int seen = 0; at < all.size() && seen < kNumberCount; ++at) {
        std::istringstream row(all[at]);
        std::string number;
        std::int64_t count = 0;
        while (row >> number >> count) {
            counts[static_cast<std::size_t>(std::stoi(number))] = count;
            ++seen;
        }
    }
    return counts;
}

int sectorSize(Sector sector) {
    return static_cast<int>(sectorNumbers(sector).count());
}

TEST(WheelReport, HandWorkedLogInText) {
    ScratchFolder folder;
    const std::string log = folder.log("hand.txt", kHandWheel);
    const CliRun run = runTool({"--wheel", log});
    ASSERT_EQ(run.status, kExitOk) << run.err;

    for (const SectorHits& s : kHandSectors) {
        EXPECT_EQ(labelled(run.out, std::string(sectorName(s.sector)) + ":"),
                  sectorHitsText(s.hits, sectorSize(s.sector), kHandSpins))
            << sectorName(s.sector);
    }
    EXPECT_LT(run.out.find(std::string(sectorName(Sector::NeighboursOfZero))),
              run.out.find(std::string(sectorName(Sector::ZeroGame))))
        << "the sectors in their order";

    EXPECT_EQ(tableAfter(run.out, "Dealer's distances"), handDistanceCounts()) << run.out;
    // The pockets' test comes first, the distances' second.
    const std::string distancesOnward = run.out.substr(run.out.find("Dealer's distances"));
    EXPECT_EQ(labelled(distancesOnward, "Chi-squared:"),
              chiSquaredText(checkWheel(handDistanceCounts()), "of each distance"));
    EXPECT_NE(labelled(distancesOnward, "Chi-squared:")->find("5 of each distance"),
              std::string::npos)
        << "9 distances are too few for the test";
    EXPECT_EQ(labelled(run.out, "Commonest distance:"),
              commonestDistanceText({kHandCommonest, kHandCommonestTimes, kHandCommonestTied, 9},
                                    arcChance(9, 1, kHandCommonestTimes)));

    EXPECT_EQ(labelled(run.out, "Busiest arc:"), busiestArcText(kHandArc, kHandSpins));
    EXPECT_EQ(labelled(run.out, "  by chance:"),
              arcChanceSentence(kHandArc, arcChance(kHandSpins, kDefaultArc, kHandArc.hits)));

    // The same lines after the CSV rows, each a comment.
    const CliRun csv = runTool({"--csv", "--wheel", log});
    ASSERT_EQ(csv.status, kExitOk) << csv.err;
    const SectorHits& third = kHandSectors[1];
    EXPECT_EQ(labelled(csv.out, "# " + std::string(sectorName(third.sector)) + ":"),
              sectorHitsText(third.hits, sectorSize(third.sector), kHandSpins));
    EXPECT_EQ(labelled(csv.out, "# Busiest arc:"), busiestArcText(kHandArc, kHandSpins));
    EXPECT_EQ(labelled(csv.out, "# Commonest distance:"), labelled(run.out, "Commonest distance:"));
}

TEST(WheelReport, HandWorkedLogInJson) {
    ScratchFolder folder;
    const CliRun run = runTool({"--json", "--wheel", folder.log("hand.txt", kHandWheel)});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const nlohmann::json wheel = nlohmann::json::parse(run.out)["wheel"];

    ASSERT_EQ(wheel["sectors"].size(), kSectors.size());
    for (std::size_t i = 0; i < kHandSectors.size(); ++i) {
        const SectorHits& s = kHandSectors[i];
        const nlohmann::json& sector = wheel["sectors"][i];
        EXPECT_EQ(sector["name"], std::string(sectorName(s.sector)));
        EXPECT_EQ(sector["numbers"], sectorSize(s.sector));
        EXPECT_EQ(sector["hits"], s.hits);
        EXPECT_DOUBLE_EQ(sector["share"].get<double>(),
                         fairShare(kHandSpins, sectorSize(s.sector)));
    }

    const nlohmann::json& distances = wheel["distances"];
    EXPECT_EQ(distances["counts"], nlohmann::json(handDistanceCounts()));
    EXPECT_NEAR(distances["chi_squared"].get<double>(), kHandDistanceChiSquared, 1e-9);
    EXPECT_GT(distances["p_value"].get<double>(), 0.0);
    EXPECT_LT(distances["p_value"].get<double>(), 1.0);
    const nlohmann::json& commonest = distances["commonest"];
    EXPECT_EQ(commonest["distance"], kHandCommonest);
    EXPECT_EQ(commonest["times"], kHandCommonestTimes);
    EXPECT_EQ(commonest["tied"], kHandCommonestTied);
    EXPECT_NEAR(commonest["chance"].get<double>(), someDistanceTwiceIn9(), 1e-12);
    EXPECT_TRUE(commonest["standard_error"].is_null()) << "counted exactly";
    EXPECT_EQ(commonest["at_most"], false);

    const nlohmann::json& arc = wheel["arc"];
    EXPECT_EQ(arc["length"], kDefaultArc);
    EXPECT_EQ(arc["first"], kHandArc.first);
    EXPECT_EQ(arc["hits"], kHandArc.hits);
    EXPECT_DOUBLE_EQ(arc["share"].get<double>(), fairShare(kHandSpins, kDefaultArc));
    const ArcChance chance = arcChance(kHandSpins, kDefaultArc, kHandArc.hits);
    EXPECT_EQ(arc["chance"], chance.chance);
    EXPECT_EQ(arc["standard_error"].is_null(), !chance.standardError.has_value());
    EXPECT_EQ(arc["at_most"], chance.atMost);
}

// The shortest and the longest arcs are looked at as asked; the limits themselves are refused
// beyond, with the other bad options.
TEST(WheelReport, ArcLengthsAtTheLimits) {
    ScratchFolder folder;
    const std::string log = folder.log("hand.txt", kHandWheel);
    for (const int length : {kLeastArc, kMostArc}) {
        SCOPED_TRACE(length);
        const std::string arg = std::to_string(length);
        const CliRun json = runTool({"--json", "--wheel", "--arc", arg, log});
        ASSERT_EQ(json.status, kExitOk) << json.err;
        const nlohmann::json arc = nlohmann::json::parse(json.out)["wheel"]["arc"];
        EXPECT_EQ(arc["length"], length);
        // Zero's three hits and its neighbours' lie in any arc that is busiest.
        EXPECT_GE(arc["hits"].get<int>(), 5);
        const CliRun text = runTool({"--wheel", "--arc", arg, log});
        ASSERT_EQ(text.status, kExitOk) << text.err;
        EXPECT_NE(labelled(text.out, "Busiest arc:")->find("in the " + arg + " pockets from"),
                  std::string::npos)
            << text.out;
        // The spins to see a bias are for arcs of that length: fewer, the longer the arc.
        EXPECT_EQ(labelled(text.out, "  to see a bias:")->rfind("an arc of " + arg + " pockets", 0),
                  0u)
            << text.out;
        EXPECT_EQ(arc["spins_to_show"], arcSpinsToDetect(length, kReckonedArcWeight).value());
        EXPECT_EQ(arc["weight_reckoned"], kReckonedArcWeight);
    }
    const auto spinsToShow = [&](int length) {
        const CliRun json = runTool({"--json", "--wheel", "--arc", std::to_string(length), log});
        return nlohmann::json::parse(json.out)["wheel"]["arc"]["spins_to_show"].get<std::int64_t>();
    };
    EXPECT_GT(spinsToShow(kLeastArc), spinsToShow(kMostArc));
}

// Spins from several files are one session for the bets, but a file's first spin was not dealt
// after the last spin of the file before: no distance is measured across.
struct SeveralFiles {
    std::string name;
    std::vector<std::string> files;
    bool asPlayed;
    std::vector<std::pair<int, int>> dealt;  // each spin and the one dealt after it
};

class DistancesInEachFile : public testing::TestWithParam<SeveralFiles> {};

TEST_P(DistancesInEachFile, StartAfreshAtItsFirstSpin) {
    const SeveralFiles& c = GetParam();
    ScratchFolder folder;
    std::vector<std::string> args{"--json", "--wheel"};
    if (c.asPlayed) {
        args.emplace_back("--as-played");
    }
    for (std::size_t i = 0; i < c.files.size(); ++i) {
        args.push_back(folder.write("spins" + std::to_string(i) + ".txt", c.files[i]));
    }
    const CliRun json = runTool(args);
    ASSERT_EQ(json.status, kExitOk) << json.err;
    std::array<std::int64_t, kNumberCount> expected{};
    for (const auto& [from, to] : c.dealt) {
        ++expected[static_cast<std::size_t>(wheelDistance(from, to))];
    }
    const nlohmann::json distances = nlohmann::json::parse(json.out)["wheel"]["distances"];
    EXPECT_EQ(distances["counts"], nlohmann::json(expected));
    EXPECT_EQ(distances["commonest"].is_null(), c.dealt.empty());

    args.erase(args.begin());
    const CliRun text = runTool(args);
    ASSERT_EQ(text.status, kExitOk) << text.err;
    EXPECT_EQ(labelled(text.out, "Commonest distance:").has_value(), !c.dealt.empty()) << text.out;
}

// Rows of a session record with no bet lit, as the window writes it.
std::string record(std::initializer_list<int> numbers) {
    std::string text = "time,number,bet,result\n";
    for (const int n : numbers) {
        text += "2026-12-15 17:06:11," + std::to_string(n) + ",none,\n";
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    WheelReport, DistancesInEachFile,
    testing::Values(
        SeveralFiles{"TwoOneSpinLogs", {"17\r\n", "4\r\n"}, false, {}},
        SeveralFiles{"OneLogOfTheSameTwo", {"17\r\n4\r\n"}, false, {{17, 4}}},
        SeveralFiles{
            "ThreeLogs", {"0\r\n32\r\n", "15\r\n", "0\r\n26\r\n"}, false, {{0, 32}, {0, 26}}},
        SeveralFiles{"TwoRecords", {record({17, 4}), record({32, 15})}, true, {{17, 4}, {32, 15}}}),
    test::CaseName());

}  // namespace
}  // namespace kelvash
