/*
 * Draws a bar for each count setCounts() last stored, on one vertical scale shared with the dashed
 * line of the even share, working everything out anew at each paint.
 */
#include "distance_chart.h"

#include <QPainter>
#include <algorithm>
#include <numeric>

#include "companion_look.h"
#include "fonts.h"

namespace kelvash {

namespace {

constexpr int kAxisStep = 9;  // distances named under the bars: 0, 9, 18, 27, 36
constexpr double kBarShare = 0.8;

}  // namespace

DistanceChart::DistanceChart(QWidget* parent) : QWidget(parent) {
    // Two pixels a bar at the companion's least width.
    setMinimumSize(kNumberCount * 5, 90);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize DistanceChart::sizeHint() const {
    return {kNumberCount * 8, 110};
}

void DistanceChart::setCounts(const std::array<std::int64_t, kNumberCount>& counts) {
    counts_ = counts;
    update();
}

void DistanceChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFont face = fonts::font(fonts::kDefaultPixels - 1, false);
    painter.setFont(face);
    const double labels = QFontMetricsF(face).height() + 2;
    const QRectF plot = QRectF(rect()).adjusted(1, 1, -1, -labels);

    const std::int64_t total = std::accumulate(counts_.begin(), counts_.end(), std::int64_t{0});
    const double share = static_cast<double>(total) / kNumberCount;
    // At least 1, so that heightOf() never divides by zero, and at least twice the even share, so
    // that the dashed line stands no higher than the middle. With 74 spins the share is 2 and the
    // top 4, until a bar passes 4 and sets the top itself.
    const double top = std::max(
        {1.0, share * 2, static_cast<double>(*std::max_element(counts_.begin(), counts_.end()))});
    const double slot = plot.width() / kNumberCount;
    const auto heightOf = [&](double value) { return plot.height() * value / top; };

    painter.setPen(Qt::NoPen);
    painter.setBrush(look::kLastMark);
    for (int d = 0; d < kNumberCount; ++d) {
        const double h = heightOf(static_cast<double>(counts_[static_cast<std::size_t>(d)]));
        painter.drawRect(QRectF(plot.left() + d * slot + slot * (1 - kBarShare) / 2,
                                plot.bottom() - h, slot * kBarShare, h));
    }
    painter.setPen(QPen(look::kBlackInk, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    if (total > 0) {
        QPen dashed(look::kBlackInk, 1, Qt::DashLine);
        painter.setPen(dashed);
        const double y = plot.bottom() - heightOf(share);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter.setPen(look::kText);
    for (int d = 0; d < kNumberCount; d += kAxisStep) {
        // Three slots wide, with the bar's own slot in the middle: for 9 it runs from slot 8 to
        // slot 11. One slot of five to eight pixels would be narrow for two digits.
        const QRectF under(plot.left() + (d - 1) * slot, plot.bottom() + 1, 3 * slot, labels);
        painter.drawText(under, Qt::AlignHCenter | Qt::AlignTop, QString::number(d));
    }
}

}  // namespace kelvash
