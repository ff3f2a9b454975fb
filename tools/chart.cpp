/*
 * Draws two charts into images: a running net over the bets against the band chance allows it, and
 * a histogram of sessions' nets against the binomial counts chance expects. Each finds the range
 * its values need, rounds it out to axes and builds a frame that turns values into pixels, for
 * grid and data alike. The data is then drawn clipped to the plot, and the legend once the clip is
 * lifted. Text needs a Qt GUI application, which ChartPainting sets up when there is none, so one
 * has to exist before either chart is drawn.
 */
#include "chart.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <vector>

#include "statistics.h"

namespace kelvash {

namespace {

// In pixels, and tied to the fixed offsets in Frame and drawLegend: the top margin holds the title
// (12 to 46) and the legend row (54 to 78), the left one the tick labels, which begin 96 pixels
// left of the plot, and the turned axis title.
constexpr double kMarginLeft = 100;
constexpr double kMarginRight = 40;
constexpr double kMarginTop = 96;
constexpr double kMarginBottom = 72;
// An aim rather than a limit: niceStep rounds the step up, giving fewer ticks, while niceAxis
// widens the ends, which can add some.
constexpr int kTargetTicks = 8;
constexpr int kBandSamples = 240;

const QColor kInk{0x20, 0x20, 0x20};
const QColor kGrid{0xe4, 0xe4, 0xe4};
const QColor kZeroLine{0x88, 0x88, 0x88};

QFont face(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// An axis from low to high in steps of 1, 2 or 5 times a power of ten, whole numbers only.
struct Axis {
    // niceAxis makes both ends multiples of step and keeps high above low; Frame divides by their
    // difference.
    double low = 0;
    double high = 1;
    double step = 1;
};

// Takes the raw step for about `ticks` steps over the span and rounds it up to 1, 2, 5 or 10 times
// its power of ten. A span of 1,234 in 8 ticks gives 154.25, which is 1.54 hundreds, so the step
// is 200.
double niceStep(double span, int ticks, bool evenOnly) {
    // A raw step of at least 1 keeps the power of ten at 1 or more, so that the step is a whole
    // number.
    const double raw = std::max(span / ticks, 1.0);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / magnitude;
    double step = magnitude * (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10);
    if (evenOnly && std::fmod(step, 2.0) != 0.0) {
        // The odd steps that can come here are 1 and 5. Turning 5 into 4 rounds down, so a caller
        // may get somewhat more steps than it asked for.
        step = step == 1 ? 2 : step == 5 ? 4 : step * 2;
    }
    return step;
}

// Rounds the range outward to whole steps. From -83 to 41 the span of 124 gives a step of 20, and
// the axis runs from -100 to 60. A range narrower than 1, such as 0 to 0 when there is no data, is
// widened first, or the mapping to pixels could divide by zero.
Axis niceAxis(double low, double high) {
    if (high - low < 1) {
        low -= 1;
        high += 1;
    }
    Axis axis;
    axis.step = niceStep(high - low, kTargetTicks, false);
    axis.low = std::floor(low / axis.step) * axis.step;
    axis.high = std::ceil(high / axis.step) * axis.step;
    return axis;
}

// "-12,345" with a true minus sign, for tick labels.
QString wholeNumber(double value) {
    // Rounding comes before the sign is looked at, so -0.4 reads "0" and not a minus zero.
    const long long rounded = std::llround(value);
    QString digits = QString::number(rounded < 0 ? -rounded : rounded);
    // Working from the right keeps the places still to come valid: 1234567 becomes 1234,567 and
    // then 1,234,567. Stopping at 0 keeps a comma from leading a number such as 123.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) {
        digits.insert(i, QLatin1Char(','));
    }
    return rounded < 0 ? QChar(0x2212) + digits : digits;
}

// The plot area and its mapping from values to pixels, with the frame, grid, ticks and labels.
class Frame {
  public:
    // The painter is held by reference and must outlive the frame; the axes are copied. The plot
    // area is what the margins leave of the chart's fixed size.
    Frame(QPainter& painter, const Axis& x, const Axis& y)
        : painter_(painter),
          x_(x),
          y_(y),
          area_(kMarginLeft, kMarginTop, kChartWidth - kMarginLeft - kMarginRight,
                kChartHeight - kMarginTop - kMarginBottom) {}

    const QRectF& area() const { return area_; }
    double px(double value) const {
        return area_.left() + (value - x_.low) / (x_.high - x_.low) * area_.width();
    }
    // Pixels count downward and values upward, so the low end sits at the bottom edge and the
    // value's share of the range is taken off it.
    double py(double value) const {
        return area_.bottom() - (value - y_.low) / (y_.high - y_.low) * area_.height();
    }
    QPointF at(double x, double y) const { return {px(x), py(y)}; }

    void drawTitle(const QString& title) {
        painter_.setFont(face(20, true));
        painter_.setPen(kInk);
        const QRectF band(20, 12, kChartWidth - 40, 34);
        // A title too wide for its band loses its middle, so that its beginning and its end can
        // still be read.
        const QString shown =
            QFontMetricsF(painter_.font()).elidedText(title, Qt::ElideMiddle, band.width());
        painter_.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter, shown);
    }

    // Lines of one pixel are drawn without antialiasing to stay sharp. It is switched on again at
    // the end, whatever it was before, so a caller who wants it off must say so after this call.
    void drawGridAndAxes(const QString& xTitle, const QString& yTitle) {
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setPen(QPen(kGrid, 1));
        // Going half a step past the high end takes in the tick on the end itself and no further
        // one: from 0 to 60 by 20 the limit is 70.
        for (double v = x_.low; v <= x_.high + x_.step / 2; v += x_.step) {
            painter_.drawLine(QLineF(px(v), area_.top(), px(v), area_.bottom()));
        }
        for (double v = y_.low; v <= y_.high + y_.step / 2; v += y_.step) {
            painter_.drawLine(QLineF(area_.left(), py(v), area_.right(), py(v)));
        }
        // The axes come after the grid, whose first lines fall on the same pixels and would
        // otherwise cover them in light grey.
        painter_.setPen(QPen(kInk, 1));
        painter_.drawLine(area_.bottomLeft(), area_.bottomRight());
        painter_.drawLine(area_.bottomLeft(), area_.topLeft());
        painter_.setFont(face(13));
        for (double v = x_.low; v <= x_.high + x_.step / 2; v += x_.step) {
            painter_.drawLine(QLineF(px(v), area_.bottom(), px(v), area_.bottom() + 5));
            painter_.drawText(QRectF(px(v) - 60, area_.bottom() + 8, 120, 18),
                              Qt::AlignHCenter | Qt::AlignTop, wholeNumber(v));
        }
        for (double v = y_.low; v <= y_.high + y_.step / 2; v += y_.step) {
            painter_.drawLine(QLineF(area_.left() - 5, py(v), area_.left(), py(v)));
            painter_.drawText(QRectF(area_.left() - 96, py(v) - 9, 88, 18),
                              Qt::AlignRight | Qt::AlignVCenter, wholeNumber(v));
        }
        painter_.setFont(face(15));
        painter_.drawText(QRectF(area_.left(), kChartHeight - 36, area_.width(), 24),
                          Qt::AlignHCenter | Qt::AlignVCenter, xTitle);
        // The origin moves to the middle of the left margin and turns, so that the title reads
        // upward, centred on the plot's height. Without the restore everything drawn later would
        // be turned too.
        painter_.save();
        painter_.translate(24, area_.center().y());
        painter_.rotate(-90);
        painter_.drawText(QRectF(-area_.height() / 2, -12, area_.height(), 24),
                          Qt::AlignHCenter | Qt::AlignVCenter, yTitle);
        painter_.restore();
        painter_.setRenderHint(QPainter::Antialiasing, true);
    }

    // A dashed grey line at net 0, where a player breaks even, when it is in view.
    void drawBreakEvenAcross() {
        // A zero that is itself an end of the axis gets no line, as it would lie on the plot's
        // border.
        if (y_.low < 0 && 0 < y_.high) {
            painter_.setPen(QPen(kZeroLine, 1.5, Qt::DashLine));
            painter_.drawLine(QLineF(area_.left(), py(0), area_.right(), py(0)));
        }
    }

  private:
    QPainter& painter_;
    Axis x_;
    Axis y_;
    QRectF area_;
};

// One legend entry: how it is drawn in its key and what it says.
struct LegendEntry {
    // Gets the rectangle kept for the key and sets whatever pen or fill it needs; drawLegend sets
    // its own pen again before the text.
    std::function<void(QPainter&, const QRectF&)> key;
    QString text;
};

// The legend as one centred row between the title and the plot, where it hides no data.
void drawLegend(QPainter& painter, const std::vector<LegendEntry>& entries) {
    constexpr double kKey = 34;
    constexpr double kKeyGap = 8;
    constexpr double kEntryGap = 30;
    constexpr double kTop = 54;
    constexpr double kRow = 24;
    double total = 0;
    // Tries smaller and smaller type until the row fits with 20 pixels to spare on each side. At
    // 11 pixels it is drawn even if still too wide. The painter keeps the last size tried, which
    // is the one `total` was measured with.
    for (int pixels = 15; pixels >= 11; --pixels) {
        painter.setFont(face(pixels));
        const QFontMetricsF metrics(painter.font());
        total = 0;
        for (const LegendEntry& entry : entries) {
            total += kKey + kKeyGap + metrics.horizontalAdvance(entry.text) + kEntryGap;
        }
        // The last entry has no gap after it; leaving it in would push the row off centre.
        total -= kEntryGap;
        if (total <= kChartWidth - 40) {
            break;
        }
    }
    const QFontMetricsF metrics(painter.font());
    double x = (kChartWidth - total) / 2;
    for (const LegendEntry& entry : entries) {
        // The key is 12 pixels high and starts 6 below the top of the row of 24, level with the
        // middle of its text.
        entry.key(painter, QRectF(x, kTop + 6, kKey, kRow - 12));
        x += kKey + kKeyGap;
        const double textWidth = metrics.horizontalAdvance(entry.text);
        painter.setPen(kInk);
        painter.drawText(QRectF(x, kTop, textWidth + 2, kRow), Qt::AlignLeft | Qt::AlignVCenter,
                         entry.text);
        x += textWidth + kEntryGap;
    }
}

void lineKey(QPainter& painter, const QRectF& key, const QPen& pen) {
    painter.setPen(pen);
    painter.drawLine(QLineF(key.left(), key.center().y(), key.right(), key.center().y()));
}

QImage blankImage() {
    // A new QImage holds whatever was in its memory, so the fill is needed before anything is
    // drawn on it.
    QImage image(kChartWidth, kChartHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

double chanceSpread(double bets) {
    // Half the width of the 95% band after so many bets. Variances add up, so the spread grows
    // with the square root: four times the bets, twice the spread.
    return kZ95 * std::sqrt(bets * kNetVariancePerBet);
}

// The net line through at most a few points a pixel: a long series keeps, for each pixel
// column, its lowest and highest net in the order they came.
QPolygonF netLine(const Frame& frame, std::span<const std::int32_t> nets) {
    QPolygonF line;
    // The line starts from net 0 before any bet, so nets[i], the net after i + 1 bets, stands at i
    // + 1.
    line << frame.at(0, 0);
    const std::size_t columns = static_cast<std::size_t>(frame.area().width());
    // Short series are drawn point by point. Past this limit each column's slice holds at least
    // four nets, so none is empty when its lowest and highest are looked up.
    if (nets.size() <= 4 * columns) {
        for (std::size_t i = 0; i < nets.size(); ++i) {
            line << frame.at(static_cast<double>(i + 1), nets[i]);
        }
        return line;
    }
    for (std::size_t c = 0; c < columns; ++c) {
        // Each slice ends where the next begins, so no net is missed or taken twice: 45 nets over
        // 10 columns give 0 to 4, then 4 to 9, the end left out.
        const std::size_t first = nets.size() * c / columns;
        const std::size_t last = nets.size() * (c + 1) / columns;
        const auto [low, high] =
            std::minmax_element(nets.begin() + static_cast<std::ptrdiff_t>(first),
                                nets.begin() + static_cast<std::ptrdiff_t>(last));
        const auto point = [&](auto it) {
            return frame.at(static_cast<double>(it - nets.begin() + 1), *it);
        };
        // Keeping the order they came in lets the line leave a column from the later extreme, with
        // no false zigzag into the next.
        if (low < high) {
            line << point(low) << point(high);
        } else {
            line << point(high) << point(low);
        }
    }
    return line;
}

// Chance's expected count of `sessions` sessions of `bets` bets in each bin of nets
// [start + b width, start + (b + 1) width): binomial terms in log space, so that no factorial
// is ever formed.
std::vector<double> chanceCounts(std::int64_t bets, std::int64_t sessions, std::int64_t start,
                                 std::int64_t width, std::size_t bins) {
    std::vector<double> counts(bins, 0.0);
    const double n = static_cast<double>(bets);
    const double logP = std::log(kHitProbability);
    const double logQ = std::log(1.0 - kHitProbability);
    // lgamma(n + 1) is the logarithm of n factorial; this one is the same for every term, so it is
    // worked out once.
    const double logAll = std::lgamma(n + 1);
    const std::int64_t end = start + width * static_cast<std::int64_t>(bins);
    // net = 2 hits - bets lies in [start, end).
    const std::int64_t firstHit = std::max<std::int64_t>(0, (start + bets + 1) / 2);
    // With 100 bets and nets from -20 up to but not including 20, hits run from 40 (net -20) to 59
    // (net 18).
    const std::int64_t lastHit = std::min<std::int64_t>(bets, (end - 1 + bets) / 2);
    for (std::int64_t h = firstHit; h <= lastHit; ++h) {
        const std::int64_t net = netUnits(h, bets);
        // Integer division rounds towards zero, so a bound below zero can let in a hit count whose
        // net lies outside the bins. Without this check it would index past them.
        if (net < start || net >= end) {
            continue;
        }
        const double k = static_cast<double>(h);
        const double logTerm =
            logAll - std::lgamma(k + 1) - std::lgamma(n - k + 1) + k * logP + (n - k) * logQ;
        // A term is the chance of one net; times the sessions it is a count to set beside the
        // observed bars. Nets outside the bins are dropped, so the sum can fall a little short of
        // `sessions`.
        counts[static_cast<std::size_t>((net - start) / width)] +=
            static_cast<double>(sessions) * std::exp(logTerm);
    }
    return counts;
}

}  // namespace

// Takes the running net after each judged bet, in order. An empty series still gives a whole
// chart, with a note in place of the line.
QImage drawNetChart(const QString& title, std::span<const std::int32_t> nets) {
    QImage image = blankImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    const double n = static_cast<double>(nets.size());
    // The band's lower edge falls all the way, so its lowest point is at n.
    double low = std::min(0.0, -n / 37.0 - chanceSpread(n));
    double high = 0.0;
    // The upper edge rises while the square root outgrows the loss of x/37 and can turn down
    // later, so its top may lie anywhere. The samples are the same as the band's below, which
    // therefore fits the axis.
    for (int i = 0; i <= kBandSamples; ++i) {
        const double x = n * i / kBandSamples;
        high = std::max(high, -x / 37.0 + chanceSpread(x));
    }
    if (!nets.empty()) {
        const auto [lowest, highest] = std::minmax_element(nets.begin(), nets.end());
        low = std::min(low, static_cast<double>(*lowest));
        high = std::max(high, static_cast<double>(*highest));
    }
    const Axis xAxis = niceAxis(0, std::max(n, 1.0));
    Frame frame(painter, xAxis, niceAxis(low, high));
    frame.drawTitle(title);
    frame.drawGridAndAxes(QStringLiteral("judged shown bets (one unit staked on each)"),
                          QStringLiteral("net units"));

    painter.save();
    // The clip keeps wide strokes inside the plot. It has to be lifted before the legend, which
    // lies above this area.
    painter.setClipRect(frame.area());
    // One closed shape: out along the upper edge and back along the lower. The two meet at the
    // origin, where the spread is 0.
    QPolygonF band;
    for (int i = 0; i <= kBandSamples; ++i) {
        const double x = n * i / kBandSamples;
        band << frame.at(x, -x / 37.0 + chanceSpread(x));
    }
    for (int i = kBandSamples; i >= 0; --i) {
        const double x = n * i / kBandSamples;
        band << frame.at(x, -x / 37.0 - chanceSpread(x));
    }
    QColor bandColour = QColor::fromRgb(kChanceColour);
    // Mostly see-through, so that the grid stays visible under the band.
    bandColour.setAlpha(56);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bandColour);
    painter.drawPolygon(band);
    painter.setBrush(Qt::NoBrush);
    frame.drawBreakEvenAcross();
    const QPen expectation(QColor::fromRgb(kChanceColour), 2, Qt::DashLine);
    painter.setPen(expectation);
    painter.drawLine(frame.at(0, 0), frame.at(n, -n / 37.0));
    const QPen observed(QColor::fromRgb(kObservedColour), 2.5, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin);
    painter.setPen(observed);
    // Drawn last, so that neither the band nor the dashed lines cover the data.
    painter.drawPolyline(netLine(frame, nets));
    painter.restore();

    if (nets.empty()) {
        painter.setFont(face(18));
        painter.setPen(kInk);
        // With no nets the axis runs from -1 to 1 and the break-even line crosses the middle, so
        // the note goes above it.
        const QRectF upperHalf(frame.area().topLeft(),
                               QSizeF(frame.area().width(), frame.area().height() / 2));
        painter.drawText(upperHalf, Qt::AlignCenter,
                         QStringLiteral("No shown bet was judged: nothing to draw"));
    }
    // The keys refer to the pens and colour of this function, which is enough because drawLegend
    // calls them before it returns.
    drawLegend(painter, {{[&](QPainter& p, const QRectF& key) { lineKey(p, key, observed); },
                          QStringLiteral("net units of the judged shown bets")},
                         {[&](QPainter& p, const QRectF& key) { lineKey(p, key, expectation); },
                          QStringLiteral("chance expects \u2212n/37")},
                         {[&](QPainter& p, const QRectF& key) {
                              p.setPen(Qt::NoPen);
                              p.fillRect(key, bandColour);
                          },
                          QStringLiteral("95% band of chance")}});
    return image;
}

QImage drawSessionsChart(const QString& title, std::span<const std::int64_t> nets,
                         std::int64_t chanceBets) {
    // `nets` holds one final net a session, while chance is worked out for a single length,
    // `chanceBets`, which must not be negative as its root is taken.
    QImage image = blankImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    const double mean = -static_cast<double>(chanceBets) / 37.0;
    // Four standard deviations each way show nearly all of chance's curve; nets further out widen
    // the range below.
    const double spread = 4.0 * std::sqrt(static_cast<double>(chanceBets) * kNetVariancePerBet);
    double low = mean - spread;
    double high = mean + spread;
    if (!nets.empty()) {
        const auto [lowest, highest] = std::minmax_element(nets.begin(), nets.end());
        low = std::min(low, static_cast<double>(*lowest));
        high = std::max(high, static_cast<double>(*highest));
    }
    // Bins of an even width hold as many odd nets as even ones, whatever the parity of a
    // session's bets.
    const auto width = static_cast<std::int64_t>(niceStep(high - low + 1, 40, true));
    // Rounding down to a multiple of the width, below zero too, puts the start at or under the
    // lowest net. From -83.2 to 60.4 the width is 4, the start -84, and there are 37 bins, the
    // last holding 60 to 63.
    const auto start =
        static_cast<std::int64_t>(std::floor(low / static_cast<double>(width))) * width;
    const auto bins =
        static_cast<std::size_t>((static_cast<std::int64_t>(std::floor(high)) - start) / width + 1);
    std::vector<double> observed(bins, 0.0);
    for (const std::int64_t net : nets) {
        // The range took in the lowest and highest net, so the index stays within the bins.
        observed[static_cast<std::size_t>((net - start) / width)] += 1.0;
    }
    const auto sessions = static_cast<std::int64_t>(nets.size());
    const std::vector<double> chance = chanceCounts(chanceBets, sessions, start, width, bins);
    // There is at least one bin, so both maxima exist. With no sessions both are 0, and niceAxis
    // widens the empty range.
    const double tallest = std::max(*std::max_element(observed.begin(), observed.end()),
                                    *std::max_element(chance.begin(), chance.end()));

    // Each bin is drawn from half a unit before its first net to half a unit before the next
    // bin's, so that a whole net stands in the middle of its place.
    const auto edge = [&](std::size_t b) {
        return static_cast<double>(start + width * static_cast<std::int64_t>(b)) - 0.5;
    };
    Frame frame(painter, niceAxis(edge(0), edge(bins)), niceAxis(0, tallest * 1.1));
    frame.drawTitle(title);
    frame.drawGridAndAxes(QStringLiteral("net units a session"), QStringLiteral("sessions"));

    painter.save();
    painter.setClipRect(frame.area());
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor bar = QColor::fromRgb(kObservedColour);
    for (std::size_t b = 0; b < bins; ++b) {
        if (observed[b] > 0) {
            // The corners are the bar's top left and bottom right. Half a pixel off each side
            // leaves a thin gap between neighbours.
            const QRectF rect(frame.at(edge(b), observed[b]), frame.at(edge(b + 1), 0));
            painter.fillRect(rect.adjusted(0.5, 0, -0.5, 0), bar);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen chancePen(QColor::fromRgb(kChanceColour), 2.5, Qt::SolidLine, Qt::FlatCap,
                         Qt::MiterJoin);
    QPolygonF steps;
    for (std::size_t b = 0; b < bins; ++b) {
        // Two points at one height make each bin's tread, and the line on to the next bin makes
        // the riser.
        steps << frame.at(edge(b), chance[b]) << frame.at(edge(b + 1), chance[b]);
    }
    painter.setPen(chancePen);
    painter.drawPolyline(steps);
    const QPen meanPen(QColor::fromRgb(kChanceColour), 1.5, Qt::DashLine);
    painter.setPen(meanPen);
    painter.drawLine(frame.at(mean, 0), QPointF(frame.px(mean), frame.area().top()));
    // Net 0 may lie outside the range, and on the border its line would hide the axis.
    if (frame.px(0) > frame.area().left() && frame.px(0) < frame.area().right()) {
        painter.setPen(QPen(kZeroLine, 1.5, Qt::DashLine));
        painter.drawLine(frame.at(0, 0), QPointF(frame.px(0), frame.area().top()));
    }
    painter.restore();

    drawLegend(
        painter,
        {{[&](QPainter& p, const QRectF& key) { p.fillRect(key, bar); },
          QStringLiteral("observed: %1 sessions").arg(sessions)},
         {[&](QPainter& p, const QRectF& key) { lineKey(p, key, chancePen); },
          QStringLiteral("chance over %1 bets (the sessions' mean, rounded)").arg(chanceBets)},
         {[&](QPainter& p, const QRectF& key) { lineKey(p, key, meanPen); },
          QStringLiteral("chance's mean")},
         {[&](QPainter& p, const QRectF& key) {
              lineKey(p, key, QPen(kZeroLine, 1.5, Qt::DashLine));
          },
          QStringLiteral("break-even")}});
    return image;
}

namespace {

// One slot for the whole process, filled by ChartPainting's constructor and read by its
// destructor, so the lives of two such objects must not overlap.
QtMessageHandler qtHandlerBefore = nullptr;

// Qt's notes on the session it finds itself in (no runtime folder, say) mean nothing to someone
// who asked for a chart; its errors still reach stderr.
void onlyQtErrors(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg) {
        return;
    }
    if (qtHandlerBefore != nullptr) {
        qtHandlerBefore(type, context, message);
    } else {
        std::cerr << qFormatLogMessage(type, context, message).toStdString() << '\n';
    }
}

}  // namespace

ChartPainting::ChartPainting() {
    // Installed before the application is made, since Qt may already write its notes while
    // starting up.
    qtHandlerBefore = qInstallMessageHandler(onlyQtErrors);
    // An application that already runs is used as it is; app_ stays empty, so the destructor
    // leaves it alone.
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    // Offscreen drawing needs no display. The platform is chosen when the application is made, so
    // this must come first; a value the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QGuiApplication keeps references to its arguments for its whole life.
    static int argc = 1;
    static char name[] = "kelvash-replay";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
}

ChartPainting::~ChartPainting() {
    // The application goes first, so that notes it writes while closing are still filtered; then
    // the earlier handler returns.
    app_.reset();
    qInstallMessageHandler(qtHandlerBefore);
}

}  // namespace kelvash
