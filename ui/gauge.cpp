/*
 * Keeps a clamped progress value and paints it as two rectangles that together fill the widget
 * inside its optional frame.
 */
#include "gauge.h"

#include <QPainter>

#include "gauge_progress.h"

namespace kelvash {

GaugeWidget::GaugeWidget(QWidget* parent, const QRect& geometry, const QString& name,
                         const QColor& bar, const QColor& background, bool framed)
    : QWidget(parent), bar_(bar), background_(background), framed_(framed) {
    setObjectName(name);
    setGeometry(geometry);
    setFocusPolicy(Qt::NoFocus);
    // Qt does not clear the background for such a widget, so paintEvent() has to cover each pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GaugeWidget::setProgress(int progress) {
    const int clamped = clampProgress(progress);
    if (clamped != progress_) {
        progress_ = clamped;
        update();
    }
}

void GaugeWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QRect inner = rect();
    if (framed_) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
        // hence the -1 that keeps them inside the widget.
        painter.drawRect(inner.adjusted(0, 0, -1, -1));
        inner.adjust(1, 1, -1, -1);
    }
    // Multiplied before dividing, or the fraction would be lost; the result rounds down, so 98
    // pixels at progress 33 fill 32.
    const int filled = inner.width() * progress_ / kGaugeMax;
    painter.fillRect(QRect(inner.left(), inner.top(), filled, inner.height()), bar_);
    painter.fillRect(
        QRect(inner.left() + filled, inner.top(), inner.width() - filled, inner.height()),
        background_);
}

}  // namespace kelvash
