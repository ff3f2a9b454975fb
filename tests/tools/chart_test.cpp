// The charts: a 1200x600 PNG painted with no display, showing the replay in its own colour.

#include "chart.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "case_name.h"
#include "file_size_cap.h"
#include "replay_cli.h"
#include "tool_test_support.h"

namespace kelvash {
namespace {

using test::CliRun;
using test::runTool;
using test::ScratchFolder;

int pixelsOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

struct ChartCase {
    std::string name;
    std::vector<std::string> args;  // "@log" names a log of 3000 spins
};

class DrawsTheChart : public testing::TestWithParam<ChartCase> {};

TEST_P(DrawsTheChart, As1200By600PngWithTheReplayInIt) {
    ScratchFolder folder;
    const std::string log = folder.log("spins.txt", test::wheelSpins(21, 3000));
    const std::string png = folder.path("chart.png");
    std::vector<std::string> args{"--chart", png};
    for (const std::string& arg : GetParam().args) {
        args.push_back(arg == "@log" ? log : arg);
    }
    const CliRun run = runTool(args);
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_NE(run.out, "") << "the summary follows the chart";
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(png), "PNG"));
    EXPECT_EQ(image.size(), kChartSize);
    EXPECT_GT(pixelsOf(image, kObservedColour), 200) << "the net line or the sessions' bars";
    EXPECT_GT(pixelsOf(image, kChanceColour), 50) << "chance's expectation or distribution";
}

INSTANTIATE_TEST_SUITE_P(
    ReplayCli, DrawsTheChart,
    testing::Values(ChartCase{"Log", {"@log"}},
                    ChartCase{"RandomSpins", {"--random", "5000", "--seed", "3"}},
                    ChartCase{"Sessions", {"--random", "200", "--sessions", "60", "--json"}}),
    test::CaseName());

TEST(ReplayCli, UnwritableChartFailsBeforeAnyOutput) {
    ScratchFolder folder;
    const std::string log = folder.log("spins.txt", {1, 2, 3});
    const CliRun run = runTool({"--csv", "--chart", folder.path("no/such/folder/c.png"), log});
    EXPECT_EQ(run.status, kExitChartFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("cannot write the chart to"), std::string::npos) << run.err;
}

TEST(ReplayCli, ChartThatDoesNotFitOnTheDiskFailsWithoutASummary) {
    ScratchFolder folder;
    const std::string log = folder.log("spins.txt", test::wheelSpins(2, 500));
    const std::string png = folder.path("chart.png");
    CliRun run;
    {
        const test::FileSizeCap cap(1024);
        ASSERT_TRUE(cap.applied());
        run = runTool({"--chart", png, log});
    }
    EXPECT_EQ(run.status, kExitChartFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("cannot write the chart to"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(png)) << "no half-written chart is left";
}

}  // namespace
}  // namespace kelvash
