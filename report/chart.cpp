/*
 * Paints three charts with QPainter: the net of a series of bets against chance, the spread of
 * sessions' nets against chance, and bankroll percentiles over the bets placed. Each painter lays
 * out from the top down: Title fixes its height, Legend places its rows below that, and Frame
 * takes the rest, so they must be constructed in that order. Frame then turns values into pixels
 * for everything inside the plot. Data is drawn under a clip to the plot area, which is lifted
 * before the legend is drawn above it. Each painter saves the QPainter's state in beginChart and
 * restores it at its end, so a caller gets it back unchanged.
 */
#include "chart.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "chance.h"
#include "net_distribution.h"

namespace kelvash {

namespace {

// The left and right margins are minimums that Frame widens for long labels; the top one is a
// minimum that the legend may push down.
constexpr double kMarginLeft = 100;
constexpr double kMarginRight = 40;
constexpr double kMarginTop = 96;
// Holds the tick labels and the axis title without overlap: labels end 8 + 18 = 26 pixels below
// the plot, 46 above the chart's bottom, and the title's box starts 36 above it.
constexpr double kMarginBottom = 72;
// Room left of the y labels for the axis title, and between a label and its tick.
constexpr double kYTitleBand = 40;
constexpr double kLabelGap = 8;
constexpr double kLabelHeight = 18;
// The least room between two neighbouring tick labels.
constexpr double kLabelSpacing = 16;
// Where the search for a tick count starts; Frame counts down from here until the labels fit.
constexpr int kTargetTicks = 8;
// Shared by bandRange and bandPolygon: both sample the band at the same bets, so the range covers
// the highest point the polygon draws.
constexpr int kBandSamples = 240;
constexpr int kTickPixels = 13;

const QColor kInk{0x20, 0x20, 0x20};
const QColor kGrid{0xe4, 0xe4, 0xe4};
const QColor kZeroLine{0x88, 0x88, 0x88};

// Sizes are in pixels, not points, so that text keeps to the same units as the margins and boxes
// it must fit.
QFont face(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// An axis from low to high in steps of 1, 2 or 5 times a power of ten, whole numbers only.
struct Axis {
    double low = 0;
    double high = 1;
    double step = 1;
};

// Rounds the ideal step, span / ticks, up to the next 1, 2, 5 or 10 times a power of ten, and
// never goes below 1. A span of 380 in 8 ticks gives 47.5, magnitude 10 and fraction 4.75, so the
// step is 50.
double niceStep(double span, int ticks, bool evenOnly) {
    const double raw = std::max(span / ticks, 1.0);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / magnitude;
    double step = magnitude * (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10);
    // The only odd steps that can arise are 1 and 5, since from 10 on every step is even. They
    // become 2 and 4; because 4 is smaller than 5, a caller may get more steps than it asked for.
    if (evenOnly && std::fmod(step, 2.0) != 0.0) {
        step = step == 1 ? 2 : step == 5 ? 4 : step * 2;
    }
    return step;
}

// Widens the range outwards to whole steps, so both ends carry a tick and high is above low, which
// Frame's mapping divides by. From -19 to 361 in 8 ticks the step is 50 and the axis runs from -50
// to 400: ten ticks, so `ticks` is a target and not a limit.
Axis niceAxis(double low, double high, int ticks) {
    // A range of less than one unit, such as 0 to 0 when there is no data, would leave no axis to
    // divide by; it becomes -1 to 1.
    if (high - low < 1) {
        low -= 1;
        high += 1;
    }
    Axis axis;
    axis.step = niceStep(high - low, ticks, false);
    axis.low = std::floor(low / axis.step) * axis.step;
    axis.high = std::ceil(high / axis.step) * axis.step;
    return axis;
}

// "-12,345" with a true minus sign, for tick labels.
QString wholeNumber(double value) {
    // Rounding comes before the sign is looked at, so -0.3 is shown as 0 and not as minus 0.
    const long long rounded = std::llround(value);
    QString digits = QString::number(rounded < 0 ? -rounded : rounded);
    // Works from the right so that an inserted comma does not move the places still to come:
    // 1234567 becomes 1234,567 and then 1,234,567. Stopping at i > 0 keeps a comma from leading a
    // number of three digits.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) {
        digits.insert(i, QLatin1Char(','));
    }
    return rounded < 0 ? QChar(0x2212) + digits : digits;
}

template <typename Visit>
void forEachTick(const Axis& axis, Visit visit) {
    // The bound lies half a step past the end, so the tick at high is visited even if the sum
    // drifts slightly, and the one after it is not.
    for (double v = axis.low; v <= axis.high + axis.step / 2; v += axis.step) {
        visit(v);
    }
}

// Measures the very texts that drawGridAndAxes writes, a minus sign and commas included; the
// metrics must be for the same face and device as the drawing.
double widestLabel(const QFontMetricsF& metrics, const Axis& axis) {
    double widest = 0;
    forEachTick(axis, [&](double v) {
        widest = std::max(widest, metrics.horizontalAdvance(wholeNumber(v)));
    });
    return widest;
}

// A range of values to show on an axis.
struct Range {
    double low = 0;
    double high = 1;
};

// The plot area inside the chart's rectangle and its mapping from values to pixels, with the
// frame, grid, ticks and labels. The margins grow to hold the widest labels, and each axis has
// as many ticks as its labels leave room for, so that every label fits at every scale.
class Frame {
  public:
    // `top`: where the plot starts below the chart's top.
    Frame(QPainter& painter, const QRectF& chart, double top, Range x, Range y)
        : painter_(painter), chart_(chart), tickMetrics_(face(kTickPixels), painter.device()) {
        // The height is known before any label is measured, so the y axis is settled first. Its
        // labels set the left margin, and that sets the width left for the x axis.
        const double height = chart.height() - top - kMarginBottom;
        for (int ticks = kTargetTicks;; --ticks) {
            y_ = niceAxis(y.low, y.high, ticks);
            // Counts ticks, not steps, since both ends have a label: -50 to 400 by 50 gives 10
            // labels, which need 10 * 20 = 200 pixels. The loop stops at one tick whether they fit
            // or not, as niceStep cannot divide by zero.
            const double count = (y_.high - y_.low) / y_.step + 1;
            if (ticks == 1 || count * (kLabelHeight + 2) <= height) {
                break;
            }
        }
        const double widestY = widestLabel(tickMetrics_, y_);
        yLabelWidth_ = std::max(88.0, widestY + 2);
        // The fixed margin holds labels up to 52 pixels wide (40 + 52 + 8 = 100); wider ones push
        // the plot to the right.
        const double left = std::max(kMarginLeft, kYTitleBand + widestY + kLabelGap);
        for (int ticks = kTargetTicks;; --ticks) {
            x_ = niceAxis(x.low, x.high, ticks);
            const double widest = widestLabel(tickMetrics_, x_);
            xLabelWidth_ = std::max(120.0, widest + 2);
            // The last label is centred on the axis' end.
            const double right = std::max(kMarginRight, widest / 2 + 6);
            // Worked out anew for each tick count, because another step can change the widest
            // label, and with it the right margin and the width the labels must fit.
            area_ = QRectF(chart.left() + left, chart.top() + top, chart.width() - left - right,
                           height);
            // Counts steps rather than labels here: the first and last labels are centred on the
            // plot's ends, so half of each lies in the margins. Eight steps with labels 50 pixels
            // wide need 8 * (50 + 16) = 528 pixels.
            const double count = (x_.high - x_.low) / x_.step;
            if (ticks == 1 || count * (widest + kLabelSpacing) <= area_.width()) {
                break;
            }
        }
    }

    const QRectF& area() const { return area_; }
    double px(double value) const {
        return area_.left() + (value - x_.low) / (x_.high - x_.low) * area_.width();
    }
    // Pixels grow downwards while values grow upwards, so this measures up from the bottom edge.
    double py(double value) const {
        return area_.bottom() - (value - y_.low) / (y_.high - y_.low) * area_.height();
    }
    QPointF at(double x, double y) const { return {px(x), py(y)}; }

    // Draws the grid first, so that the axes and the data drawn later lie over it. It leaves the
    // painter with its own pen and font, so callers set theirs afterwards.
    void drawGridAndAxes(const QString& xTitle, const QString& yTitle) {
        // One-pixel upright and level lines stay crisp without smoothing. It is switched on again
        // at the end, since the curves drawn next rely on it.
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setPen(QPen(kGrid, 1));
        forEachTick(x_, [&](double v) {
            painter_.drawLine(QLineF(px(v), area_.top(), px(v), area_.bottom()));
        });
        forEachTick(y_, [&](double v) {
            painter_.drawLine(QLineF(area_.left(), py(v), area_.right(), py(v)));
        });
        painter_.setPen(QPen(kInk, 1));
        painter_.drawLine(area_.bottomLeft(), area_.bottomRight());
        painter_.drawLine(area_.bottomLeft(), area_.topLeft());
        painter_.setFont(face(kTickPixels));
        forEachTick(x_, [&](double v) {
            painter_.drawLine(QLineF(px(v), area_.bottom(), px(v), area_.bottom() + 5));
            painter_.drawText(QRectF(px(v) - xLabelWidth_ / 2, area_.bottom() + kLabelGap,
                                     xLabelWidth_, kLabelHeight),
                              Qt::AlignHCenter | Qt::AlignTop, wholeNumber(v));
        });
        forEachTick(y_, [&](double v) {
            painter_.drawLine(QLineF(area_.left() - 5, py(v), area_.left(), py(v)));
            painter_.drawText(QRectF(area_.left() - kLabelGap - yLabelWidth_,
                                     py(v) - kLabelHeight / 2, yLabelWidth_, kLabelHeight),
                              Qt::AlignRight | Qt::AlignVCenter, wholeNumber(v));
        });
        painter_.setFont(face(15));
        const QFontMetricsF metrics(painter_.font(), painter_.device());
        // Under the plot, or across the chart's width where the plot is too narrow for it.
        QRectF xTitleBox(area_.left(), chart_.bottom() - 36, area_.width(), 24);
        if (metrics.horizontalAdvance(xTitle) > xTitleBox.width()) {
            xTitleBox.setLeft(chart_.left() + kLabelGap);
            xTitleBox.setRight(chart_.right() - kLabelGap);
        }
        painter_.drawText(xTitleBox, Qt::AlignHCenter | Qt::AlignVCenter,
                          metrics.elidedText(xTitle, Qt::ElideRight, xTitleBox.width()));
        painter_.save();
        // Moves the origin to the middle of the title's place and turns the painter a quarter
        // left, so the text reads upwards. The box is centred on that origin, and its width is
        // therefore the plot's height.
        painter_.translate(chart_.left() + 24, area_.center().y());
        painter_.rotate(-90);
        painter_.drawText(QRectF(-area_.height() / 2, -12, area_.height(), 24),
                          Qt::AlignHCenter | Qt::AlignVCenter,
                          metrics.elidedText(yTitle, Qt::ElideRight, area_.height()));
        painter_.restore();
        painter_.setRenderHint(QPainter::Antialiasing, true);
    }

    // A dashed grey line at net 0, where a player breaks even, when it is in view.
    void drawBreakEvenAcross() {
        // Both comparisons are strict: a zero on the lower end already has the axis line drawn on
        // it.
        if (y_.low < 0 && 0 < y_.high) {
            painter_.setPen(QPen(kZeroLine, 1.5, Qt::DashLine));
            painter_.drawLine(QLineF(area_.left(), py(0), area_.right(), py(0)));
        }
    }

  private:
    QPainter& painter_;
    QRectF chart_;
    // Built for the painter's device, so that the measured widths are those of the text as drawn.
    QFontMetricsF tickMetrics_;
    Axis x_;
    Axis y_;
    // Widths of the boxes the labels are drawn in, not of the text. Neighbouring x boxes may
    // overlap, as they are at least 120 wide; the text centred in them is kept apart by the choice
    // of ticks.
    double xLabelWidth_ = 0;
    double yLabelWidth_ = 0;
    QRectF area_;
};

// The chart's title, whole, since it names what the chart shows: in the largest face where it
// fits one line, else in a smaller one, and in the smallest broken into as many lines as it
// needs (at spaces, or within a word too long for a line). What lies below moves down. Only a
// title longer than a fifth of the chart's height can hold (hundreds of files' names) has its
// last line cut in the middle, so that the chart keeps room and the title's end still shows.
class Title {
  public:
    Title(QPainter& painter, const QRectF& chart, const QString& text)
        : band_(chart.left() + kSide, chart.top() + kTop, chart.width() - 2 * kSide, kBand) {
        // Tries the faces from 20 down to 15 pixels on one line. If none fits, the loop leaves
        // pixels_ at 14, and the layout below decides whether that face needs one line or several.
        for (pixels_ = kLargest; pixels_ > kSmallest; --pixels_) {
            if (QFontMetricsF(face(pixels_, true), painter.device()).horizontalAdvance(text) <=
                band_.width()) {
                lines_ = {text};
                return;
            }
        }
        const QFontMetricsF metrics(face(pixels_, true), painter.device());
        lineHeight_ = metrics.lineSpacing();
        // The number of lines that a fifth of the chart's height holds, but at least one. With a
        // height of 800 and lines of 16 pixels it is 160 / 16 = 10.
        const auto most = static_cast<qsizetype>(
            std::max(1.0, std::floor(chart.height() * kMostHeight / lineHeight_)));
        QTextLayout layout(text, face(pixels_, true), painter.device());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the line's length is read, because it decides where the
            // text breaks.
            line.setLineWidth(band_.width());
            const qsizetype end = line.textStart() + line.textLength();
            // On the last line allowed, with text still left over, everything from this line's
            // start to the title's end is shortened as one piece. Cutting it in the middle is what
            // keeps the end in sight.
            if (lines_.size() + 1 == most && end < text.size()) {
                lines_.push_back(metrics.elidedText(text.mid(line.textStart()).trimmed(),
                                                    Qt::ElideMiddle, band_.width()));
                break;
            }
            // The space at a break belongs to the line before it; left in, it would shift the
            // centred text to one side.
            lines_.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        // Never less than the room of one large line: two lines of 16 pixels still take 34, so the
        // legend does not move up for a smaller face.
        band_.setHeight(std::max(kBand, lineHeight_ * static_cast<double>(lines_.size())));
    }

    // Below the title, from the chart's top: where the legend may start.
    double below(const QRectF& chart) const { return band_.bottom() - chart.top(); }

    void draw(QPainter& painter) const {
        painter.setFont(face(pixels_, true));
        painter.setPen(kInk);
        if (lines_.size() == 1) {
            painter.drawText(band_, Qt::AlignHCenter | Qt::AlignVCenter, lines_.front());
            return;
        }
        QRectF line(band_.left(), band_.top(), band_.width(), lineHeight_);
        for (const QString& text : lines_) {
            painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, text);
            line.translate(0, lineHeight_);
        }
    }

  private:
    static constexpr int kLargest = 20;
    static constexpr int kSmallest = 14;
    static constexpr double kSide = 20;
    static constexpr double kTop = 12;
    static constexpr double kBand = 34;         // the room of one line in the largest face
    static constexpr double kMostHeight = 0.2;  // of the chart's height

    QRectF band_;
    int pixels_ = kLargest;
    QStringList lines_;
    double lineHeight_ = kBand;
};

// One legend entry: how it is drawn in its key and what it says.
struct LegendEntry {
    // The callbacks in this file hold their pens and colours by reference, so those must outlive
    // the legend's last draw; the painters declare them before it.
    std::function<void(QPainter&, const QRectF&)> key;
    QString text;
};

// The legend between the title and the plot, where it hides no data: one centred row whose face
// shrinks until it fits the chart's width, or on a narrow chart as many rows as it needs.
class Legend {
  public:
    // `title`: the chart's title, which the legend keeps below.
    Legend(QPainter& painter, const QRectF& chart, const Title& title,
           std::vector<LegendEntry> entries)
        : chart_(chart),
          top_(std::max(kTop, title.below(chart) + kBelowTitle)),
          entries_(std::move(entries)) {
        // Leaves 20 pixels free on either side; draw() must use the same allowance when it centres
        // a row.
        const double room = chart.width() - 40;
        for (pixels_ = kLargest;; --pixels_) {
            measure(painter);
            // Starts one gap below zero because the loop adds a gap after each entry and a row has
            // gaps only between them: three entries of 200 come to 660.
            double total = -kEntryGap;
            for (const double width : widths_) {
                total += width + kEntryGap;
            }
            if (total <= room || pixels_ == kSmallest) {
                break;
            }
        }
        // Fills rows from the left in the face just chosen. With room for 700 and widths of 300,
        // 250 and 200, the first two take 300 + 30 + 250 = 580; the third would make 810 and
        // starts a second row. An entry wider than the room still gets a row, and draw() shortens
        // its text.
        rows_.emplace_back();
        double used = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const double wanted = (rows_.back().empty() ? 0 : kEntryGap) + widths_[i];
            if (!rows_.back().empty() && used + wanted > room) {
                rows_.emplace_back();
                used = 0;
            }
            used += rows_.back().empty() ? widths_[i] : wanted;
            rows_.back().push_back(i);
        }
    }

    // Where the plot may start, below the legend.
    double plotTop() const {
        // Under a title of one large line the legend starts at 12 + 34 + 8 = 54, and one row gives
        // 54 + 24 + 18 = 96, exactly the least top margin. A second row moves the plot down to
        // 120.
        return std::max(kMarginTop, top_ + kRow * static_cast<double>(rows_.size()) + 18);
    }

    void draw(QPainter& painter) const {
        painter.setFont(face(pixels_));
        const QFontMetricsF metrics(painter.font(), painter.device());
        double top = chart_.top() + top_;
        for (const std::vector<std::size_t>& row : rows_) {
            double total = -kEntryGap;
            for (const std::size_t i : row) {
                total += widths_[i] + kEntryGap;
            }
            // Takes effect only for a row that holds a single entry too wide for the chart; the
            // other rows were filled to fit.
            total = std::min(total, chart_.width() - 40);
            double x = chart_.left() + (chart_.width() - total) / 2;
            for (const std::size_t i : row) {
                entries_[i].key(painter, QRectF(x, top + 6, kKey, kRow - 12));
                x += kKey + kKeyGap;
                // Normally the measured text width. For an entry wider than its row it is what the
                // row leaves beside the key, and the text is cut to that. The two pixels added
                // below keep rounding from cutting a text that just fits.
                const double textWidth = std::min(widths_[i], total) - kKey - kKeyGap;
                // Set for each entry, since its key callback has just changed the pen.
                painter.setPen(kInk);
                painter.drawText(
                    QRectF(x, top, textWidth + 2, kRow), Qt::AlignLeft | Qt::AlignVCenter,
                    metrics.elidedText(entries_[i].text, Qt::ElideRight, textWidth + 2));
                x += textWidth + kEntryGap;
            }
            top += kRow;
        }
    }

  private:
    static constexpr int kLargest = 15;
    static constexpr int kSmallest = 11;
    static constexpr double kKey = 34;
    static constexpr double kKeyGap = 8;
    static constexpr double kEntryGap = 30;
    static constexpr double kTop = 54;
    static constexpr double kBelowTitle = 8;
    static constexpr double kRow = 24;

    // Each entry's width, its key included, in the face of pixels_.
    void measure(QPainter& painter) {
        // Must use the same regular face as draw(), or the rows worked out from these widths would
        // not fit the text.
        painter.setFont(face(pixels_));
        const QFontMetricsF metrics(painter.font(), painter.device());
        widths_.clear();
        for (const LegendEntry& entry : entries_) {
            widths_.push_back(kKey + kKeyGap + metrics.horizontalAdvance(entry.text));
        }
    }

    QRectF chart_;
    double top_;  // from the chart's top
    std::vector<LegendEntry> entries_;
    int pixels_ = kLargest;
    std::vector<double> widths_;
    std::vector<std::vector<std::size_t>> rows_;
};

void lineKey(QPainter& painter, const QRectF& key, const QPen& pen) {
    painter.setPen(pen);
    painter.drawLine(QLineF(key.left(), key.center().y(), key.right(), key.center().y()));
}

// Readies the painter for a chart in `chart`: a white ground, smooth lines and text, and nothing
// drawn outside.
void beginChart(QPainter& painter, const QRectF& chart) {
    // The matching restore() is the last statement of each chart painter.
    painter.save();
    // Intersecting keeps a clip the caller may have set, where replacing it could let the chart
    // paint outside it.
    painter.setClipRect(chart, Qt::IntersectClip);
    painter.fillRect(chart, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
}

// The net line through at most a few points a pixel: a long series keeps, for each pixel
// column, its lowest and highest net in the order they came.
QPolygonF netLine(const Frame& frame, std::span<const std::int32_t> nets) {
    QPolygonF line;
    // The line starts at net 0 before the first bet, so nets[i] belongs at bet i + 1.
    line << frame.at(0, 0);
    const std::size_t columns = static_cast<std::size_t>(frame.area().width());
    // Up to four nets a pixel column are drawn as they are. Beyond that each column's slice below
    // holds at least four nets, so it is never empty and its lowest and highest can be read.
    if (nets.size() <= 4 * columns) {
        for (std::size_t i = 0; i < nets.size(); ++i) {
            line << frame.at(static_cast<double>(i + 1), nets[i]);
        }
        return line;
    }
    for (std::size_t c = 0; c < columns; ++c) {
        // The slices adjoin without gap or overlap: 10000 nets over 800 columns give 0 to 11, then
        // 12 to 24, and so on to the last net. At most 1600 points are drawn after the start, and
        // no peak is lost.
        const std::size_t first = nets.size() * c / columns;
        const std::size_t last = nets.size() * (c + 1) / columns;
        const auto [low, high] =
            std::minmax_element(nets.begin() + static_cast<std::ptrdiff_t>(first),
                                nets.begin() + static_cast<std::ptrdiff_t>(last));
        const auto point = [&](auto it) {
            return frame.at(static_cast<double>(it - nets.begin() + 1), *it);
        };
        // Compares positions, not nets: whichever extreme came first is drawn first, so the line
        // does not run backwards within a column.
        if (low < high) {
            line << point(low) << point(high);
        } else {
            line << point(high) << point(low);
        }
    }
    return line;
}

// Chance's band over the first `bets` bets, as the values it spans and as a polygon.
Range bandRange(double bets) {
    // The lower edge is read only at the last bet, as it keeps falling. The upper edge is sampled
    // along the way, because the spread grows like the square root of the bets while the expected
    // loss grows with the bets, so its peak may come before the end.
    Range range{expectedNetAt(bets).band.low, 0.0};
    for (int i = 0; i <= kBandSamples; ++i) {
        range.high = std::max(range.high, expectedNetAt(bets * i / kBandSamples).band.high);
    }
    // Keeps net 0, where every line starts, within the range.
    range.low = std::min(0.0, range.low);
    return range;
}

// Follows the upper edge from left to right and the lower edge back, so that the outline closes
// without crossing itself.
QPolygonF bandPolygon(const Frame& frame, double bets) {
    QPolygonF band;
    for (int i = 0; i <= kBandSamples; ++i) {
        const double x = bets * i / kBandSamples;
        band << frame.at(x, expectedNetAt(x).band.high);
    }
    for (int i = kBandSamples; i >= 0; --i) {
        const double x = bets * i / kBandSamples;
        band << frame.at(x, expectedNetAt(x).band.low);
    }
    return band;
}

}  // namespace

// Draws the band first, then the break-even line, the expectation and the observed net, so that
// each later one stays visible over those before it. An empty `nets` is allowed and gives empty
// axes with a message.
void paintNetChart(QPainter& painter, const QRectF& area, const QString& title,
                   std::span<const std::int32_t> nets) {
    beginChart(painter, area);
    QColor bandColour = QColor::fromRgb(kChanceColour);
    bandColour.setAlpha(56);
    const QPen expectation(QColor::fromRgb(kChanceColour), 2, Qt::DashLine);
    const QPen observed(QColor::fromRgb(kObservedColour), 2.5, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin);
    const Title titleLines(painter, area, title);
    const Legend legend(painter, area, titleLines,
                        {{[&](QPainter& p, const QRectF& key) { lineKey(p, key, observed); },
                          QStringLiteral("net units of the bets placed")},
                         {[&](QPainter& p, const QRectF& key) { lineKey(p, key, expectation); },
                          QStringLiteral("chance expects \u2212n/37")},
                         {[&](QPainter& p, const QRectF& key) {
                              p.setPen(Qt::NoPen);
                              p.fillRect(key, bandColour);
                          },
                          QStringLiteral("95% band of chance")}});

    const double n = static_cast<double>(nets.size());
    // The range starts from chance's band and is widened by the nets, so both are in view
    // whichever reaches further.
    Range y = bandRange(n);
    if (!nets.empty()) {
        const auto [lowest, highest] = std::minmax_element(nets.begin(), nets.end());
        y.low = std::min(y.low, static_cast<double>(*lowest));
        y.high = std::max(y.high, static_cast<double>(*highest));
    }
    // At least one bet wide, so that the x axis starts at 0 even when there are no bets.
    Frame frame(painter, area, legend.plotTop(), {0, std::max(n, 1.0)}, y);
    titleLines.draw(painter);
    frame.drawGridAndAxes(QStringLiteral("bets placed (one unit staked on each)"),
                          QStringLiteral("net units"));

    painter.save();
    painter.setClipRect(frame.area(), Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bandColour);
    painter.drawPolygon(bandPolygon(frame, n));
    painter.setBrush(Qt::NoBrush);
    frame.drawBreakEvenAcross();
    painter.setPen(expectation);
    // The expected net is proportional to the bets, so two points draw it exactly.
    painter.drawLine(frame.at(0, 0), frame.at(n, expectedNetAt(n).mean));
    painter.setPen(observed);
    painter.drawPolyline(netLine(frame, nets));
    painter.restore();

    if (nets.empty()) {
        painter.setFont(face(18));
        painter.setPen(kInk);
        // With no bets a range of 0 to 0 becomes an axis from -1 to 1, whose break-even line runs
        // through the middle; the upper half keeps the text clear of it.
        const QRectF upperHalf(frame.area().topLeft(),
                               QSizeF(frame.area().width(), frame.area().height() / 2));
        painter.drawText(upperHalf, Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("No shown bet was judged: nothing to draw"));
    }
    // Drawn after the restore() above, since the clip to the plot would hide it.
    legend.draw(painter);
    painter.restore();
}

// The observed sessions in bins of nets beside chance's expected count in each.
struct SessionBins {
    std::int64_t start = 0;  // the first bin's lowest net
    std::int64_t width = 1;  // nets a bin
    std::vector<double> observed;
    std::vector<double> chance;
    // Each bin is drawn from half a unit before its first net to half a unit before the next
    // bin's, so that a whole net stands in the middle of its place.
    double edge(std::size_t b) const {
        // With start -40 and width 4 the first bin holds the nets -40 to -37 and runs from -40.5
        // to -36.5. Passing count() gives the right end of the last bin.
        return static_cast<double>(start + width * static_cast<std::int64_t>(b)) - 0.5;
    }
    std::size_t count() const { return observed.size(); }
};

// Spans four standard deviations either side of chance's mean, widened to the lowest and highest
// net observed. That widening is what keeps the index of every session's net within the bins.
SessionBins binSessions(const ValueCounts& nets, std::int64_t chanceBets) {
    const auto bets = static_cast<double>(chanceBets);
    const double mean = expectedNetAt(bets).mean;
    const double spread = 4.0 * netStandardDeviation(bets);
    double low = mean - spread;
    double high = mean + spread;
    if (!nets.empty()) {
        low = std::min(low, static_cast<double>(nets.lowest()));
        high = std::max(high, static_cast<double>(nets.highest()));
    }
    // Bins of an even width hold as many odd nets as even ones, whatever the parity of a
    // session's bets.
    SessionBins bins;
    // Aims at about 40 bins. For nets from -95.3 to 84.7 the span is 181, the ideal width 4.525,
    // rounded to 5 and made even as 4. Bins of 5 would hold three odd nets and two even ones, then
    // the reverse, and the heights would zigzag.
    bins.width = static_cast<std::int64_t>(niceStep(high - low + 1, 40, true));
    // Rounds down with floor because integer division would round a negative net towards zero and
    // leave the lowest nets before the first bin: -95.3 / 4 gives -24, so the start is -96.
    bins.start =
        static_cast<std::int64_t>(std::floor(low / static_cast<double>(bins.width))) * bins.width;
    // The index of the bin that holds the highest net, plus one, so there is at least one bin.
    // From -96 to 84 in fours that is 180 / 4 + 1 = 46.
    const auto count = static_cast<std::size_t>(
        (static_cast<std::int64_t>(std::floor(high)) - bins.start) / bins.width + 1);
    bins.observed.assign(count, 0.0);
    for (const auto& [net, sessions] : nets.counts()) {
        bins.observed[static_cast<std::size_t>((net - bins.start) / bins.width)] +=
            static_cast<double>(sessions);
    }
    // Given the same start, width and count, so bin b means the same nets in both series, and the
    // observed total, so their heights can be compared.
    bins.chance = chanceNetCounts(chanceBets, nets.total(), bins.start, bins.width, count);
    return bins;
}

// Bars show the observed sessions and a stepped outline shows chance's expected counts over the
// same bins. The outline comes after the bars, so that it is not hidden where they are taller.
void paintSessionsChart(QPainter& painter, const QRectF& area, const QString& title,
                        const ValueCounts& nets, std::int64_t chanceBets) {
    beginChart(painter, area);
    const QColor bar = QColor::fromRgb(kObservedColour);
    const QPen chancePen(QColor::fromRgb(kChanceColour), 2.5, Qt::SolidLine, Qt::FlatCap,
                         Qt::MiterJoin);
    const QPen meanPen(QColor::fromRgb(kChanceColour), 1.5, Qt::DashLine);
    const QPen breakEven(kZeroLine, 1.5, Qt::DashLine);
    const Title titleLines(painter, area, title);
    const Legend legend(
        painter, area, titleLines,
        {{[&](QPainter& p, const QRectF& key) { p.fillRect(key, bar); },
          QStringLiteral("observed: %1 sessions").arg(nets.total())},
         {[&](QPainter& p, const QRectF& key) { lineKey(p, key, chancePen); },
          QStringLiteral("chance over %1 bets (the sessions' mean, rounded)").arg(chanceBets)},
         {[&](QPainter& p, const QRectF& key) { lineKey(p, key, meanPen); },
          QStringLiteral("chance's mean")},
         {[&](QPainter& p, const QRectF& key) { lineKey(p, key, breakEven); },
          QStringLiteral("break-even")}});

    const SessionBins bins = binSessions(nets, chanceBets);
    // Reading the maximum of each series needs at least one bin, which binSessions provides even
    // without sessions.
    const double tallest = std::max(*std::max_element(bins.observed.begin(), bins.observed.end()),
                                    *std::max_element(bins.chance.begin(), bins.chance.end()));
    // The x range ends on bin edges, so the outer bins are not cut; the y range leaves a tenth of
    // the tallest height free above it.
    Frame frame(painter, area, legend.plotTop(), {bins.edge(0), bins.edge(bins.count())},
                {0, tallest * 1.1});
    titleLines.draw(painter);
    frame.drawGridAndAxes(QStringLiteral("net units a session"), QStringLiteral("sessions"));

    painter.save();
    painter.setClipRect(frame.area(), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (std::size_t b = 0; b < bins.count(); ++b) {
        if (bins.observed[b] > 0) {
            const QRectF rect(frame.at(bins.edge(b), bins.observed[b]),
                              frame.at(bins.edge(b + 1), 0));
            // Half a pixel off each side separates neighbouring bars. Smoothing is off meanwhile
            // so that their edges stay sharp.
            painter.fillRect(rect.adjusted(0.5, 0, -0.5, 0), bar);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPolygonF steps;
    for (std::size_t b = 0; b < bins.count(); ++b) {
        // Two points at one height for each bin. The next bin starts at the same x, so the
        // polyline itself draws the upright part of the step.
        steps << frame.at(bins.edge(b), bins.chance[b])
              << frame.at(bins.edge(b + 1), bins.chance[b]);
    }
    painter.setPen(chancePen);
    painter.drawPolyline(steps);
    const double mean = expectedNetAt(static_cast<double>(chanceBets)).mean;
    painter.setPen(meanPen);
    // Starts at a value, 0 sessions, but ends at the plot's top in pixels, so it spans the full
    // height whatever the y axis ends at.
    painter.drawLine(frame.at(mean, 0), QPointF(frame.px(mean), frame.area().top()));
    // Break-even may lie outside the nets shown, or on the frame itself, and is then left out.
    if (frame.px(0) > frame.area().left() && frame.px(0) < frame.area().right()) {
        painter.setPen(breakEven);
        painter.drawLine(frame.at(0, 0), QPointF(frame.px(0), frame.area().top()));
    }
    painter.restore();
    legend.draw(painter);
    painter.restore();
}

namespace {

// The area between two of the bands' percentiles.
QPolygonF bandArea(const Frame& frame, std::span<const BankrollBand> bands,
                   double BankrollBand::*low, double BankrollBand::*high) {
    QPolygonF area;
    for (const BankrollBand& band : bands) {
        area << frame.at(band.bets, band.*high);
    }
    // Testing before the decrement lets an unsigned index run down to 0 and stop, and skips the
    // loop when there are no bands.
    for (std::size_t i = bands.size(); i-- > 0;) {
        area << frame.at(bands[i].bets, bands[i].*low);
    }
    return area;
}

}  // namespace

// Expects `bands` in order of their bets, since the areas and the median join them as they come.
// `start` and `target` are drawn as level lines across the plot.
void paintBankrollChart(QPainter& painter, const QRectF& area, const QString& title,
                        std::span<const BankrollBand> bands, double start,
                        std::optional<double> target) {
    beginChart(painter, area);
    QColor wide = QColor::fromRgb(kObservedColour);
    // Both fills are translucent, so the grid shows through, and the middle half looks darker
    // where it lies over the wide band.
    wide.setAlpha(48);
    QColor middle = QColor::fromRgb(kObservedColour);
    middle.setAlpha(110);
    const QPen median(QColor::fromRgb(kObservedColour), 2.5, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin);
    const QPen startPen(kZeroLine, 1.5, Qt::DashLine);
    const QPen targetPen(QColor::fromRgb(kChanceColour), 1.5, Qt::DashLine);
    std::vector<LegendEntry> entries{
        {[&](QPainter& p, const QRectF& key) { p.fillRect(key, wide); },
         QStringLiteral("90% of sessions")},
        {[&](QPainter& p, const QRectF& key) { p.fillRect(key, middle); },
         QStringLiteral("middle half")},
        {[&](QPainter& p, const QRectF& key) { lineKey(p, key, median); },
         QStringLiteral("median bankroll")},
        {[&](QPainter& p, const QRectF& key) { lineKey(p, key, startPen); },
         QStringLiteral("start")}};
    // Added before the legend is built, because the legend measures its entries and fixes its rows
    // in its constructor.
    if (target) {
        entries.push_back({[&](QPainter& p, const QRectF& key) { lineKey(p, key, targetPen); },
                           QStringLiteral("target")});
    }
    const Title titleLines(painter, area, title);
    const Legend legend(painter, area, titleLines, std::move(entries));

    // The range takes in 0, the start and the target if there is one, so their lines are in view
    // even where no band reaches them.
    Range y{std::min(0.0, start), std::max(start, target.value_or(start))};
    // Keeps the x axis at least one bet wide when there are no bands or they all lie at bet 0.
    double lastBet = 1;
    for (const BankrollBand& band : bands) {
        // The outer percentiles are enough here, as the quartiles and the median lie between them.
        y.low = std::min(y.low, band.p5);
        y.high = std::max(y.high, band.p95);
        lastBet = std::max(lastBet, band.bets);
    }
    Frame frame(painter, area, legend.plotTop(), {0, lastBet}, y);
    titleLines.draw(painter);
    frame.drawGridAndAxes(QStringLiteral("bets placed"), QStringLiteral("bankroll (units)"));

    painter.save();
    painter.setClipRect(frame.area(), Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wide);
    painter.drawPolygon(bandArea(frame, bands, &BankrollBand::p5, &BankrollBand::p95));
    painter.setBrush(middle);
    painter.drawPolygon(bandArea(frame, bands, &BankrollBand::p25, &BankrollBand::p75));
    painter.setBrush(Qt::NoBrush);
    const auto across = [&](double value, const QPen& pen) {
        painter.setPen(pen);
        painter.drawLine(
            QLineF(frame.area().left(), frame.py(value), frame.area().right(), frame.py(value)));
    };
    across(start, startPen);
    if (target) {
        across(*target, targetPen);
    }
    QPolygonF medianLine;
    for (const BankrollBand& band : bands) {
        medianLine << frame.at(band.bets, band.p50);
    }
    painter.setPen(median);
    painter.drawPolyline(medianLine);
    painter.restore();
    legend.draw(painter);
    painter.restore();
}

QImage drawChart(const ChartPaint& paint) {
    QImage image(kChartSize, QImage::Format_RGB32);
    // A new QImage's pixels are uninitialised, so they are filled before anything is painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(kChartSize)));
    return image;
}

QImage drawNetChart(const QString& title, std::span<const std::int32_t> nets) {
    // The callback borrows the title and the nets by reference, which holds because drawChart
    // calls it before returning.
    return drawChart(
        [&](QPainter& painter, const QRectF& area) { paintNetChart(painter, area, title, nets); });
}

}  // namespace kelvash
