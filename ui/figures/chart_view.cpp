/*
 * Keeps the net values in a list and draws the whole chart from it at each paint; addNet() and
 * clear() only change the list and ask for a repaint.
 */
#include "chart_view.h"

#include <QPainter>

#include "chart.h"

namespace kelvash {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    // Narrow enough for the companion's least width.
    setMinimumSize(240, 220);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartView::addNet(std::int32_t net) {
    nets_.push_back(net);
    update();
}

void ChartView::clear() {
    nets_.clear();
    update();
}

void ChartView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    paintNetChart(painter, QRectF(rect()), QStringLiteral("Net units this session"), nets_);
}

}  // namespace kelvash
