// The charts stay inside the rectangle they are given, with every label whole, at every scale
// from a few bets to tens of millions, at any size and at any device pixel ratio.

#include "chart.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvash {
namespace {

// A net that drifts down by 1/37 a bet and wanders a little, as long sessions do.
std::vector<std::int32_t> driftingNets(std::size_t bets) {
    std::vector<std::int32_t> nets(bets);
    for (std::size_t i = 0; i < bets; ++i) {
        const auto n = static_cast<std::int64_t>(i + 1);
        nets[i] = static_cast<std::int32_t>(-n / 37 + (n % 1000) / 10);
    }
    return nets;
}

std::vector<std::int64_t> sessionNets(std::int64_t centre, std::int64_t spread) {
    std::vector<std::int64_t> nets;
    for (std::int64_t k = -20; k <= 20; ++k) {
        nets.push_back(centre + k * spread / 20);
    }
    return nets;
}

using Paint = std::function<void(QPainter&, const QRectF&)>;

struct FitCase {
    std::string name;
    QSize size;
    Paint paint;
};

constexpr QRgb kOutside = 0xffff00ff;
constexpr int kMargin = 30;  // around the chart's rectangle
constexpr int kRim = 2;      // the chart's own edge, which no mark reaches

class ChartFits : public testing::TestWithParam<FitCase> {};

// The painter is clipped to the chart's rectangle, so a label that does not fit is cut at its
// edge: the chart's outermost pixels would then carry ink.
TEST_P(ChartFits, InsideItsRectangleWithARimOfGround) {
    const FitCase& c = GetParam();
    for (const qreal ratio : {1.0, 2.0}) {
        const QSize logical = c.size + QSize(2 * kMargin, 2 * kMargin);
        QImage image(logical * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(kOutside);
        const QRectF chart(kMargin, kMargin, c.size.width(), c.size.height());
        {
            QPainter painter(&image);
            c.paint(painter, chart);
        }
        const QRect inPixels(
            QPoint(static_cast<int>(kMargin * ratio), static_cast<int>(kMargin * ratio)),
            c.size * ratio);
        const QRect inner = inPixels.adjusted(kRim, kRim, -kRim, -kRim);
        int outsideChanged = 0;
        int rimInked = 0;
        int observed = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (!inPixels.contains(x, y)) {
                    outsideChanged += pixel != kOutside ? 1 : 0;
                } else if (!inner.contains(x, y)) {
                    rimInked += pixel != qRgb(255, 255, 255) ? 1 : 0;
                } else {
                    observed += pixel == kObservedColour ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(outsideChanged, 0) << "at ratio " << ratio;
        EXPECT_EQ(rimInked, 0) << "at ratio " << ratio;
        EXPECT_GT(observed, 0) << "the replay's own mark, at ratio " << ratio;
    }
}

// The nets are made when the chart is painted, not when the cases are listed.
Paint netChart(std::size_t bets) {
    return [bets](QPainter& painter, const QRectF& area) {
        paintNetChart(painter, area, QStringLiteral("Net units"), driftingNets(bets));
    };
}

Paint sessionsChart(std::int64_t centre, std::int64_t spread, std::int64_t bets) {
    return [=](QPainter& painter, const QRectF& area) {
        paintSessionsChart(painter, area, QStringLiteral("Sessions"),
                           ValueCounts(sessionNets(centre, spread)), bets);
    };
}

// Bankrolls that spread from `start` as sessions go on and sink by 1/37 of their stakes, the
// lower ones ruined at 0, over `bets` bets.
Paint bankrollChart(double start, double bets, std::optional<double> target) {
    return [=](QPainter& painter, const QRectF& area) {
        std::vector<BankrollBand> bands;
        constexpr int kSamples = 200;
        for (int i = 0; i <= kSamples; ++i) {
            const double n = bets * i / kSamples;
            const double spread = std::sqrt(n);
            const double mid = start - n / 37;
            const auto at = [&](double z) {
                return std::clamp(mid + z * spread, 0.0, target.value_or(1e18));
            };
            bands.push_back({n, at(-1.645), at(-0.674), at(0), at(0.674), at(1.645)});
        }
        paintBankrollChart(painter, area, QStringLiteral("Bankroll"), bands, start, target);
    };
}

INSTANTIATE_TEST_SUITE_P(
    EveryScale, ChartFits,
    testing::Values(FitCase{"FewBets", kChartSize, netChart(5)},
                    FitCase{"NineteenMillionBets", kChartSize, netChart(19'000'000)},
                    FitCase{"NineteenMillionBetsSmall", {420, 260}, netChart(19'000'000)},
                    FitCase{"ThousandBetsSmall", {420, 260}, netChart(1000)},
                    FitCase{"SessionsOfTenMillionBets", kChartSize,
                            sessionsChart(-270'000, 8000, 10'000'000)},
                    FitCase{"SessionsSmall", {420, 260}, sessionsChart(-2700, 800, 100'000)},
                    FitCase{"BankrollsToATarget", kChartSize, bankrollChart(100, 1000, 150.0)},
                    FitCase{"BankrollsOfAMillionBetsSmall",
                            {420, 260},
                            bankrollChart(1'000'000, 1'000'000, std::nullopt)}),
    test::CaseName());

TEST(Chart, ImageHasTheChartSizeAndBothColours) {
    const std::vector<std::int32_t> nets = driftingNets(3000);
    const QImage image = drawNetChart(QStringLiteral("Net units"), nets);
    EXPECT_EQ(image.size(), kChartSize);
    int observed = 0;
    int chance = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            observed += image.pixel(x, y) == kObservedColour ? 1 : 0;
            chance += image.pixel(x, y) == kChanceColour ? 1 : 0;
        }
    }
    EXPECT_GT(observed, 200);
    EXPECT_GT(chance, 50);
}

}  // namespace
}  // namespace kelvash
