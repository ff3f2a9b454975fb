// The charts: 1200x600 in the format the file's name asks for, painted with no display,
// showing the replay in its own colour.

#include "chart.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "chart_file.h"
#include "file_size_cap.h"
#include "replay_cli.h"
#include "tool_test_support.h"

namespace kelvash {
namespace {

using test::CliRun;
using test::runTool;
using test::ScratchFolder;

// Pixels near a colour: JPEG keeps colours only approximately.
int pixelsNear(const QImage& image, QRgb colour) {
    // Red, green and blue may each be off by 24 on their own, and a pixel counts only when all
    // three are within that. A wider margin would risk taking one line's colour for another's.
    constexpr int kTolerance = 24;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The conditional binds looser than the && chain, so 1 is added only when all three
            // differences hold.
            count += std::abs(qRed(pixel) - qRed(colour)) <= kTolerance &&
                             std::abs(qGreen(pixel) - qGreen(colour)) <= kTolerance &&
                             std::abs(qBlue(pixel) - qBlue(colour)) <= kTolerance
                         ? 1
                         : 0;
        }
    }
    return count;
}

// The chart as a viewer shows it: read as the format its content says, not its name.
QImage readChart(const std::string& path) {
    const QString file = QString::fromStdString(path);
    // An SVG has no pixels to count, so it is rendered at the chart's size first, and its view box
    // must have that size too. The checks are EXPECT because an ASSERT cannot leave a function
    // that returns a value.
    if (QImageReader(file).format() == "svg") {
        QSvgRenderer svg(file);
        EXPECT_TRUE(svg.isValid());
        EXPECT_EQ(svg.viewBox().size(), kChartSize);
        QImage image(kChartSize, QImage::Format_RGB32);
        // A new QImage starts with undefined pixels. Without the white fill, leftovers could be
        // counted as chart colours wherever the SVG paints nothing.
        image.fill(Qt::white);
        QPainter painter(&image);
        svg.render(&painter);
        return image;
    }
    return QImage(file);
}

struct ChartCase {
    // Ends the generated test's name, so it has to be unique among the cases.
    std::string name;
    std::string file;               // its extension picks the format
    QByteArray format;              // what a reader finds in it
    std::vector<std::string> args;  // "@log" names a log of 3000 spins
};

// Holds no state: each case makes its own scratch folder in the test body, so no case sees
// another's files.
class DrawsTheChart : public testing::TestWithParam<ChartCase> {};

TEST_P(DrawsTheChart, At1200By600InItsFormatWithTheReplayInIt) {
    const ChartPainting painting;  // reading an SVG paints its text
    ScratchFolder folder;
    const std::string log = folder.log("spins.txt", test::wheelSpins(21, 3000));
    const std::string chart = folder.path(GetParam().file);
    std::vector<std::string> args{"--chart", chart};
    for (const std::string& arg : GetParam().args) {
        // The log's path is known only once the folder exists, while the cases are built before
        // any test runs. Hence the placeholder.
        args.push_back(arg == "@log" ? log : arg);
    }
    const CliRun run = runTool(args);
    // An ASSERT, as after a failed run there may be no chart to read back.
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_NE(run.out, "") << "the summary follows the chart";
    EXPECT_EQ(QImageReader(QString::fromStdString(chart)).format(), GetParam().format);
    const QImage image = readChart(chart);
    EXPECT_EQ(image.size(), kChartSize);
    // Out of 720,000 pixels these floors are low: they tell that the colour was painted at all,
    // not that the line runs where it should.
    EXPECT_GT(pixelsNear(image, kObservedColour), 200) << "the net line or the sessions' bars";
    EXPECT_GT(pixelsNear(image, kChanceColour), 50) << "chance's expectation or distribution";
}

// Log, random spins and sessions take turns with the formats. The extensions in capitals or mixed
// case must pick the same format as lower case ones, and with --json the chart is drawn as well.
INSTANTIATE_TEST_SUITE_P(
    ReplayCli, DrawsTheChart,
    testing::Values(
        ChartCase{"LogPng", "chart.png", "png", {"@log"}},
        ChartCase{"RandomSpinsJpeg", "chart.JPG", "jpeg", {"--random", "5000", "--seed", "3"}},
        ChartCase{"RandomSpinsSvg", "chart.svg", "svg", {"--random", "5000", "--seed", "3"}},
        ChartCase{"SessionsJpeg", "chart.jpeg", "jpeg", {"--random", "200", "--sessions", "60"}},
        ChartCase{"SessionsSvg", "chart.Svg", "svg", {"--random", "200", "--sessions", "60"}},
        ChartCase{
            "SessionsPng", "c.png", "png", {"--random", "200", "--sessions", "60", "--json"}}),
    test::CaseName());

TEST(ReplayCli, ChartNamedForNoFormatIsRefusedBeforeAnything) {
    ScratchFolder folder;
    const std::string log = folder.log("spins.txt", {1, 2, 3});
    // In turn: a format not offered, no extension, a good extension that is not the last one, and
    // a bare "png" without its dot.
    for (const std::string name : {"chart.gif", "chart", "chart.png.txt", "png"}) {
        const CliRun run = runTool({"--chart", folder.path(name), log});
        EXPECT_EQ(run.status, kExitBadInput) << name;
        EXPECT_EQ(run.out, "") << name;
        EXPECT_NE(run.err.find("must end in .png, .jpg, .jpeg or .svg"), std::string::npos)
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder.path(name))) << name;
    }
}

TEST(ReplayCli, UnwritableChartFailsBeforeAnyOutput) {
    ScratchFolder folder;
    const std::string log = folder.log("spins.txt", {1, 2, 3});
    // With --csv the tool has rows to print, so an empty stdout shows that the chart is tried
    // before the first row goes out.
    const CliRun run = runTool({"--csv", "--chart", folder.path("no/such/folder/c.png"), log});
    EXPECT_EQ(run.status, kExitChartFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("cannot write the chart to"), std::string::npos) << run.err;
}

// A file's name is its bytes: one that is not UTF-8 (0xFF never is) is where the chart lands.
TEST(ReplayCli, ChartLandsAtExactlyTheNameGiven) {
    ScratchFolder folder;
    const std::string log = folder.log("spins.txt", {1, 2, 3});
    for (const std::string name : {"chart\xff.png", "chart\xff\xfe.svg"}) {
        const std::string chart = folder.path(name);
        const CliRun run = runTool({"--chart", chart, log});
        ASSERT_EQ(run.status, kExitOk) << run.err;
        std::ifstream written(chart, std::ios::binary);
        std::string start(8, '\0');
        // Eight bytes are the whole PNG signature, and enough to tell an SVG by its XML
        // declaration.
        written.read(start.data(), static_cast<std::streamsize>(start.size()));
        EXPECT_TRUE(start == "\x89PNG\r\n\x1a\n" || start.starts_with("<?xml")) << name;
        // A name changed on its way to the disk would leave a file under another name, which the
        // count brings to light.
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(folder.root())) {
            ++files;
        }
        EXPECT_EQ(files, 2u) << name << ": the log and the chart, and nothing else";
        // Cleared so that the next name also finds just the log and its own chart.
        std::filesystem::remove(chart);
    }
}

TEST(ReplayCli, ChartThatDoesNotFitOnTheDiskFailsWithoutASummary) {
    ScratchFolder folder;
    const std::string log = folder.log("spins.txt", test::wheelSpins(2, 500));
    for (const std::string name : {"chart.png", "chart.jpg", "chart.svg", "chart\xff.png"}) {
        const std::string chart = folder.path(name);
        // Declared outside the block: the result outlives the cap, and the checks run when the cap
        // object is gone.
        CliRun run;
        {
            const test::FileSizeCap cap(1024);
            ASSERT_TRUE(cap.applied());
            run = runTool({"--chart", chart, log});
        }
        EXPECT_EQ(run.status, kExitChartFailed) << name;
        EXPECT_EQ(run.out, "") << name;
        EXPECT_NE(run.err.find("cannot write the chart to"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(chart)) << name << ": no half-written chart is left";
    }
}

}  // namespace
}  // namespace kelvash
