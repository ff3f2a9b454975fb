// The companion's Wheel page and kelvash-replay --wheel --arc 5 over the same spins: each figure
// the page shows reads, word for word, as the replay's summary gives it, and as its JSON's numbers
// say in the shared words. The spins reach the replay as the log the window saves. The parts of
// the wheel are not set side by side: the page gives the spins since each came, the replay its
// hits.

#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "arc_check.h"
#include "case_name.h"
#include "dealer_distances.h"
#include "fair_wheel.h"
#include "figure_text.h"
#include "figures_window.h"
#include "played_spin.h"
#include "replay_cli.h"
#include "scratch_folder.h"
#include "stake_keeper.h"
#include "timers.h"
#include "wheel.h"
#include "wheel_check.h"
#include "wheel_spins.h"

namespace kelvash {
namespace {

class StillClock : public Clock {
  public:
    std::uint32_t secondsSince1970() const override { return kStart; }
    static constexpr std::uint32_t kStart = 1'704'067'200u;
};

// A table that takes every spin and lights no bet: the page reads only the spins.
class QuietTable : public FiguresTable {
  public:
    bool enterSpin(int /*number*/) override { return true; }
    bool undoSpin() override { return true; }
    bool redoSpin() override { return true; }
    bool takesSpins() const override { return true; }
    QString journalState() const override { return QStringLiteral("not kept: a test"); }
    Advice advice() const override { return {}; }
};

// How a chance was come by, as the JSON tells it.
enum class Found { Counted, Simulated, Bounded };

Found foundBy(const nlohmann::json& chance) {
    if (chance["at_most"].get<bool>()) {
        return Found::Bounded;
    }
    return chance["standard_error"].is_null() ? Found::Counted : Found::Simulated;
}

ArcChance chanceOf(const nlohmann::json& json) {
    ArcChance chance{json["chance"].get<double>(), std::nullopt, json["at_most"].get<bool>()};
    if (!json["standard_error"].is_null()) {
        chance.standardError = json["standard_error"].get<double>();
    }
    return chance;
}

struct Session {
    std::string name;
    std::vector<int> spins;
    // The ways the busiest arc's chance and the commonest distance's are come by, so that the
    // cases go on covering a counted, a simulated and a bounded chance.
    Found arc;
    Found distance;
};

void PrintTo(const Session& session, std::ostream* os) {
    *os << session.name << ", " << session.spins.size() << " spins";
}

// The lines of a summary value after `label`, the first and those under it that carry it on
// (blank up to its column, its label empty); none when no line starts with `label`.
std::optional<std::vector<std::string>> valueLines(const std::string& text,
                                                   const std::string& label) {
    std::istringstream in(text);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);) {
        all.push_back(line);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i].starts_with(label)) {
            continue;
        }
        const std::size_t column = all[i].find_first_not_of(' ', label.size());
        if (column == std::string::npos) {
            return std::vector<std::string>{};
        }
        std::vector<std::string> value{all[i].substr(column)};
        for (std::size_t j = i + 1;
             j < all.size() && all[j].size() > column && all[j].find_first_not_of(' ') == column;
             ++j) {
            value.push_back(all[j].substr(column));
        }
        return value;
    }
    return std::nullopt;
}

// A value broken over lines, put together again as it was before it was broken at spaces.
std::optional<std::string> wrappedValue(const std::string& text, const std::string& label) {
    const std::optional<std::vector<std::string>> parts = valueLines(text, label);
    if (!parts) {
        return std::nullopt;
    }
    std::string value;
    for (const std::string& part : *parts) {
        value += (value.empty() ? "" : " ") + part;
    }
    return value;
}

// The first line of the value after `label`: a value that is never broken.
std::optional<std::string> firstLine(const std::string& text, const std::string& label) {
    const std::optional<std::vector<std::string>> parts = valueLines(text, label);
    if (!parts || parts->empty()) {
        return std::nullopt;
    }
    return parts->front();
}

// The text between the first `before` in `text` and the `after` that follows it.
std::optional<std::string> between(const std::string& text, const std::string& before,
                                   const std::string& after) {
    const std::size_t start = text.find(before);
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t from = start + before.size();
    const std::size_t end = text.find(after, from);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    return text.substr(from, end - from);
}

// The whole summary with its lines joined by spaces, for a sentence wrapped without a label.
std::string joinedLines(const std::string& text) {
    std::string joined = text;
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    return joined;
}

struct ReplayRun {
    int status = -1;
    std::string out;
    std::string err;
};

ReplayRun replay(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    ReplayRun run;
    run.status = runCli(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

std::string shown(const FiguresWindow& window, Figure figure) {
    return window.figure(figure).toStdString();
}

class WheelFronts : public testing::TestWithParam<Session> {};

TEST_P(WheelFronts, ShowTheSameFigures) {
    const Session& session = GetParam();

    std::vector<PlayedSpin> played;
    for (const int number : session.spins) {
        PlayedSpin spin;
        spin.clickedAt = StillClock::kStart;
        spin.number = static_cast<std::uint8_t>(number);
        played.push_back(spin);
    }
    QuietTable table;
    const StillClock clock;
    StakeKeeper money(played);
    FiguresWindow window(table, played, clock, money);
    // The arc's chance may be worked out on the page's pool.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !window.figure(Figure::ArcByChance).startsWith(QStringLiteral("working")); },
        60'000));

    const test::ScratchFolder folder;
    const std::string log = folder.log("session.txt", session.spins);
    const ReplayRun text = replay({"--wheel", "--arc", std::to_string(kDefaultArc), log});
    ASSERT_EQ(text.status, kExitOk) << text.err;
    const ReplayRun jsonRun =
        replay({"--json", "--wheel", "--arc", std::to_string(kDefaultArc), log});
    ASSERT_EQ(jsonRun.status, kExitOk) << jsonRun.err;
    const nlohmann::json wheel = nlohmann::json::parse(jsonRun.out)["wheel"];
    const auto spins = static_cast<std::int64_t>(session.spins.size());
    ASSERT_EQ(wheel["spins"], spins);

    // The pockets: the test, the bias the spins could show and the check in plain words.
    const WheelCheck pocketCheck{spins, wheel["chi_squared"].get<double>(),
                                 wheel["p_value"].get<double>()};
    EXPECT_EQ(shown(window, Figure::ChiSquared), firstLine(text.out, "Chi-squared:"));
    EXPECT_EQ(shown(window, Figure::ChiSquared), chiSquaredText(pocketCheck));
    const std::optional<std::vector<std::string>> bias = valueLines(text.out, "To see a bias:");
    ASSERT_TRUE(bias && bias->size() == 2) << text.out;
    EXPECT_EQ(shown(window, Figure::BiasSpins), bias->front() + "; " + bias->back());
    EXPECT_EQ(shown(window, Figure::WheelInWords), wheel["meaning"].get<std::string>());
    EXPECT_NE(joinedLines(text.out).find(shown(window, Figure::WheelInWords)), std::string::npos)
        << text.out;

    // The fewest and the most spins a pocket had, beside the counts the replay lists.
    std::vector<std::int64_t> counts = wheel["counts"].get<std::vector<std::int64_t>>();
    ASSERT_EQ(counts.size(), static_cast<std::size_t>(kNumberCount));
    const auto [fewest, most] = std::minmax_element(counts.begin(), counts.end());
    const auto pocketText = [&](std::vector<std::int64_t>::iterator at) {
        return pocketCountText(*at, static_cast<int>(at - counts.begin()),
                               static_cast<int>(std::count(counts.begin(), counts.end(), *at)));
    };
    const std::string perPocket = shown(window, Figure::SpinsPerPocket);
    EXPECT_TRUE(
        perPocket.starts_with("fewest " + pocketText(fewest) + ", most " + pocketText(most) + ";"))
        << perPocket;
    // The share the page gives last, the replay in the heading of its counts.
    const std::string shareSaid = "a fair wheel's share: ";
    const std::size_t shareAt = perPocket.find(shareSaid);
    ASSERT_NE(shareAt, std::string::npos) << perPocket;
    EXPECT_EQ(perPocket.substr(shareAt + shareSaid.size()),
              between(text.out, "spins, a fair wheel's share ", " each:"))
        << text.out;

    // The dealer's distances: the commonest and the test, after the pockets' own test.
    const std::size_t distancesAt = text.out.find("Dealer's distances");
    ASSERT_NE(distancesAt, std::string::npos) << text.out;
    const std::string distancesOnward = text.out.substr(distancesAt);
    const nlohmann::json& distances = wheel["distances"];
    const nlohmann::json& commonest = distances["commonest"];
    ASSERT_FALSE(commonest.is_null());
    const auto distanceCounts = distances["counts"].get<std::vector<std::int64_t>>();
    EXPECT_EQ(foundBy(commonest), session.distance);
    EXPECT_EQ(shown(window, Figure::CommonestDistance),
              wrappedValue(distancesOnward, "Commonest distance:"));
    EXPECT_EQ(shown(window, Figure::CommonestDistance),
              commonestDistanceText(
                  {commonest["distance"].get<int>(), commonest["times"].get<std::int64_t>(),
                   commonest["tied"].get<int>(),
                   std::accumulate(distanceCounts.begin(), distanceCounts.end(), std::int64_t{0})},
                  chanceOf(commonest)));
    const WheelCheck distanceCheck{
        std::accumulate(distanceCounts.begin(), distanceCounts.end(), std::int64_t{0}),
        distances["chi_squared"].get<double>(), distances["p_value"].get<double>()};
    EXPECT_EQ(shown(window, Figure::DistanceTest), firstLine(distancesOnward, "Chi-squared:"));
    EXPECT_EQ(shown(window, Figure::DistanceTest),
              chiSquaredText(distanceCheck, "of each distance"));

    // The busiest arc of 5 and how often a fair wheel gives one.
    const nlohmann::json& arcJson = wheel["arc"];
    EXPECT_EQ(foundBy(arcJson), session.arc);
    const BusiestArc arc{arcJson["first"].get<int>(), arcJson["length"].get<int>(),
                         arcJson["hits"].get<std::int64_t>()};
    EXPECT_EQ(shown(window, Figure::BusiestArc), wrappedValue(text.out, "Busiest arc:"));
    EXPECT_EQ(shown(window, Figure::BusiestArc), busiestArcText(arc, spins));
    EXPECT_EQ(shown(window, Figure::ArcByChance), wrappedValue(text.out, "  by chance:"));
    EXPECT_EQ(shown(window, Figure::ArcByChance), arcChanceSentence(arc, chanceOf(arcJson)));
    EXPECT_EQ(shown(window, Figure::ArcBiasSpins), wrappedValue(text.out, "  to see a bias:"));
}

// A dealer who mostly lands `pockets` on from the last spin, every fifth spin left to the wheel.
std::vector<int> steadyDealer(int pockets, int count) {
    FairWheel wheel(5);
    std::vector<int> spins{0};
    while (static_cast<int>(spins.size()) < count) {
        spins.push_back(spins.size() % 5 == 4 ? wheel.next()
                                              : pocketAt(wheelPlace(spins.back()) + pockets));
    }
    return spins;
}

// A wheel that gives every other spin to the five pockets round `number`, in turn.
std::vector<int> leaningWheel(int number, int count) {
    FairWheel wheel(9);
    std::vector<int> spins;
    spins.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        spins.push_back(i % 2 == 0 ? wheel.next() : pocketAt(wheelPlace(number) + i % 5 - 2));
    }
    return spins;
}

// 1, 2, … `last`, a spin each.
std::vector<int> numbersFromOne(int last) {
    std::vector<int> spins;
    for (int n = 1; n <= last; ++n) {
        spins.push_back(n);
    }
    return spins;
}

// 30 or 36 spins of one number each leave every arc of 5 at 5 hits at most, few enough to count
// its chance (36 spins always put 5 in some arc: 180 hits over 37 arcs); a fair wheel's 200 spins
// take a simulation, and test the distances; a steady dealer's commonest distance and a leaning
// wheel's busiest arc are too rare for either, and bounded.
INSTANTIATE_TEST_SUITE_P(
    WheelFronts, WheelFronts,
    testing::Values(
        Session{"EveryNumberButZeroOnce", numbersFromOne(36), Found::Counted, Found::Counted},
        Session{"ThirtyNumbersOnce", numbersFromOne(30), Found::Counted, Found::Counted},
        Session{"FairWheel", test::wheelSpins(2024, 200), Found::Simulated, Found::Counted},
        Session{"SteadyDealer", steadyDealer(10, 240), Found::Simulated, Found::Bounded},
        Session{"LeaningWheel", leaningWheel(17, 300), Found::Bounded, Found::Counted}),
    test::CaseName());

}  // namespace
}  // namespace kelvash
