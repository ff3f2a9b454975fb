#include "chart_view.h"

#include <QPainter>

#include "chart.h"

namespace kelvash {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(360, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartView::setNets(std::vector<std::int32_t> nets) {
    nets_ = std::move(nets);
    update();
}

void ChartView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    paintNetChart(painter, QRectF(rect()), QStringLiteral("Net units this session"), nets_);
}

}  // namespace kelvash
