// A chart's title is painted whole whatever its length: shrunk, then broken into lines, each
// inside the chart's width and above everything else, never elided. The text painted is caught
// where a paint engine receives it, as the words a reader of the chart sees.

#include "chart.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QTextItem>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kelvash {
namespace {

// One run of text as the painter hands it to its engine, in the device's coordinates.
struct PaintedText {
    QString text;
    QFont font;
    QPointF baseline;  // where the run starts on its baseline
    bool turned;       // painted under a rotation, as the y axis' title is
};

// An engine that paints nothing but notes every run of text.
class TextCatcher : public QPaintEngine {
  public:
    TextCatcher() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice* /*device*/) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& /*state*/) override {}
    void drawPixmap(const QRectF& /*r*/, const QPixmap& /*pm*/, const QRectF& /*sr*/) override {}
    void drawPolygon(const QPointF* /*points*/, int /*count*/, PolygonDrawMode /*mode*/) override {}
    void drawPath(const QPainterPath& /*path*/) override {}
    void drawLines(const QLineF* /*lines*/, int /*count*/) override {}
    void drawRects(const QRectF* /*rects*/, int /*count*/) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QTransform& transform = state->transform();
        painted.push_back({item.text(), item.font(), transform.map(at), transform.isRotating()});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<PaintedText> painted;
};

// A device of the given size, at an image's 96 dots an inch, that paints into a TextCatcher.
class TextDevice : public QPaintDevice {
  public:
    explicit TextDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<PaintedText>& painted() const { return engine_.painted; }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        constexpr int kDpi = 96;
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmWidthMM:
                return size_.width() * 254 / (10 * kDpi);
            case PdmHeightMM:
                return size_.height() * 254 / (10 * kDpi);
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return kDpi;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return 0;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(metric);
        }
    }

  private:
    QSize size_;
    mutable TextCatcher engine_;
};

using TitledPaint = std::function<void(QPainter&, const QRectF&, const QString&)>;

void netChart(QPainter& painter, const QRectF& area, const QString& title) {
    const std::vector<std::int32_t> nets{-1, 0, 1, 0, -1, -2, -1, -2, -3};
    paintNetChart(painter, area, title, nets);
}

void sessionsChart(QPainter& painter, const QRectF& area, const QString& title) {
    const std::vector<std::int64_t> nets{-9, -5, -3, -1, 1, 3};
    paintSessionsChart(painter, area, title, ValueCounts(nets), 100);
}

void bankrollChart(QPainter& painter, const QRectF& area, const QString& title) {
    const std::vector<BankrollBand> bands{
        {0, 100, 100, 100, 100, 100}, {50, 80, 90, 98, 104, 115}, {100, 60, 85, 96, 106, 130}};
    paintBankrollChart(painter, area, title, bands, 100, 150.0);
}

// A title as long as a replay of many sessions under a plan with every limit, and one as long as
// a labouchere line of 120 numbers makes it.
const QString kPlanTitle = QStringLiteral(
    "Bankroll: 1000 sessions of up to 100000 random spins, seeds 7 to 1006, martingale from 1 "
    "unit, bankroll 1023, table maximum 512, stop at +100, stop at -900");

QString lineTitle() {
    QStringList line;
    for (int n = 1; n <= 120; ++n) {
        line << QString::number(n);
    }
    return QStringLiteral(
               "Bankroll: 100 sessions of 2000 random spins, seeds 1 to 100, "
               "labouchere (line ") +
           line.join(QLatin1Char(' ')) + QStringLiteral(") from 1 unit, bankroll 1000");
}

// Names enough for no chart to hold them: a replay of 300 journals.
QString journalsTitle() {
    QStringList names;
    for (int day = 0; day < 300; ++day) {
        names << QStringLiteral("/home/player/.local/share/kelvash/sessions/2026-%1.txt").arg(day);
    }
    return QStringLiteral("Net units: ") + names.join(QStringLiteral(", "));
}

struct TitleCase {
    std::string name;
    QSize size;
    TitledPaint paint;
    QString title;
    bool whole = true;  // painted whole, or its last line cut in the middle for want of room
};

class ChartTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(ChartTitle, IsPaintedWholeInsideTheChartAboveAllElse) {
    const TitleCase& c = GetParam();
    TextDevice device(c.size);
    {
        QPainter painter(&device);
        c.paint(painter, QRectF(QPointF(0, 0), QSizeF(c.size)), c.title);
    }
    // The title is the chart's only bold text.
    QStringList lines;
    double titleBottom = 0;
    double otherTop = c.size.height();
    for (const PaintedText& text : device.painted()) {
        const QFontMetricsF metrics(text.font, &device);
        if (text.font.bold()) {
            lines << text.text;
            const double left = text.baseline.x();
            const double right = left + metrics.horizontalAdvance(text.text);
            EXPECT_GE(left, 0) << text.text.toStdString();
            EXPECT_LE(right, c.size.width()) << text.text.toStdString();
            titleBottom = std::max(titleBottom, text.baseline.y() + metrics.descent());
        } else if (!text.turned) {
            otherTop = std::min(otherTop, text.baseline.y() - metrics.ascent());
        }
    }
    // A line may break at a space, which it drops, or inside a word (a path at its slashes):
    // the characters painted are compared without the spaces.
    const auto unspaced = [](QString text) { return text.remove(QLatin1Char(' ')); };
    const QString painted = unspaced(lines.join(QString()));
    const QString title = unspaced(c.title);
    if (c.whole) {
        EXPECT_EQ(painted.toStdString(), title.toStdString());
    } else {
        const QString cut(QChar(0x2026));
        ASSERT_EQ(painted.count(cut), 1) << painted.toStdString();
        ASSERT_TRUE(lines.back().contains(cut)) << "the last line is cut";
        const QString before = painted.left(painted.indexOf(cut));
        const QString after = painted.mid(painted.indexOf(cut) + 1);
        EXPECT_TRUE(title.startsWith(before)) << before.toStdString();
        EXPECT_TRUE(title.endsWith(after)) << after.toStdString();
        EXPECT_GT(after.size(), 10) << "the title's end still shows";
    }
    EXPECT_LE(titleBottom, otherTop) << "the legend and the labels stay below the title";
}

INSTANTIATE_TEST_SUITE_P(
    Charts, ChartTitle,
    testing::Values(TitleCase{"ShortNet", kChartSize, netChart, QStringLiteral("Net units")},
                    TitleCase{"PlanBankroll", kChartSize, bankrollChart, kPlanTitle},
                    TitleCase{"PlanBankrollSmall", {420, 260}, bankrollChart, kPlanTitle},
                    TitleCase{"LineBankroll", kChartSize, bankrollChart, lineTitle()},
                    TitleCase{"LineSessions", kChartSize, sessionsChart, lineTitle()},
                    TitleCase{"PlanNetSmall", {420, 260}, netChart, kPlanTitle},
                    TitleCase{"JournalsNet", kChartSize, netChart, journalsTitle(), false},
                    TitleCase{"LineNetSmall", {420, 260}, netChart, lineTitle(), false}),
    test::CaseName());

// A title that fits keeps the largest face on one line; one far too long for a line is broken.
TEST(ChartTitle, FitsOneLineWhereItCanAndBreaksWhereItMust) {
    const auto titleRuns = [](const QString& title) {
        TextDevice device(kChartSize);
        {
            QPainter painter(&device);
            bankrollChart(painter, QRectF(QPointF(0, 0), QSizeF(kChartSize)), title);
        }
        std::vector<PaintedText> runs;
        std::copy_if(device.painted().begin(), device.painted().end(), std::back_inserter(runs),
                     [](const PaintedText& text) { return text.font.bold(); });
        return runs;
    };
    const std::vector<PaintedText> shortRuns = titleRuns(QStringLiteral("Bankroll"));
    ASSERT_EQ(shortRuns.size(), 1u);
    const std::vector<PaintedText> longRuns = titleRuns(lineTitle());
    ASSERT_GT(longRuns.size(), 1u);
    EXPECT_LT(longRuns.front().font.pixelSize(), shortRuns.front().font.pixelSize())
        << "shrunk before it is broken";
    for (std::size_t i = 1; i < longRuns.size(); ++i) {
        EXPECT_GT(longRuns[i].baseline.y(), longRuns[i - 1].baseline.y()) << "a line below";
    }
}

}  // namespace
}  // namespace kelvash
