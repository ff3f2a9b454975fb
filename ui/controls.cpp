/*
 * Draws the window's controls and turns mouse input into clicked(). ClickableControl holds the
 * press state; PictureControl and FlatButton add only what they paint, while ShapeControl stands
 * apart and takes no mouse input. A mouse click needs a press and a release, but click() emits at
 * once if the control can be clicked. Pictures are painted on first use and kept until the
 * screen's pixel ratio changes.
 */
#include "controls.h"

#include <QPainter>

#include <utility>

#include "palette.h"

namespace kelvash {

ClickableControl::ClickableControl(QWidget* parent, const QRect& geometry, const QString& name)
    : QWidget(parent) {
    setObjectName(name);
    setGeometry(geometry);
    setFocusPolicy(Qt::NoFocus);
}

void ClickableControl::setClickable(bool clickable) {
    clickable_ = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ClickableControl::click() {
    if (clickable_ && isEnabled() && isVisible()) {
        emit clicked();
    }
}

void ClickableControl::mousePressEvent(QMouseEvent* event) {
    // Any other button pressed meanwhile clears the flag, so holding left and pressing right calls
    // the click off.
    pressed_ = clickable_ && event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableControl::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the control is no click, so a press can be taken back by dragging away.
    // The flag is cleared before the signal, so a slot finds no press pending.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) {
        emit clicked();
    }
}

// A double click gives one clicked(), from its first release; the second release finds no press.
void ClickableControl::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt would otherwise treat the second press as a new press.
    pressed_ = false;
    event->accept();
}

const QImage& LazyPicture::at(qreal dpr) {
    // The painter has to set the image's ratio to dpr: an image left at 1 for a ratio of 2 would
    // fail this test and be painted anew on each call.
    if (image_.isNull() || !qFuzzyCompare(image_.devicePixelRatio(), dpr)) {
        // An image that has been painted on keeps its paint engine, and the engine its working
        // buffers, as large as the picture's paths; a copy keeps only the pixels.
        image_ = paint_(dpr).copy();
    }
    return image_;
}

PictureControl::PictureControl(QWidget* parent, const QRect& geometry, const QString& name,
                               std::shared_ptr<LazyPicture> picture)
    : ClickableControl(parent, geometry, name), picture_(std::move(picture)) {}

void PictureControl::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), picture_->at(devicePixelRatioF()));
}

FlatButton::FlatButton(QWidget* parent, const QRect& geometry, const QString& name, QString caption,
                       const QFont& font, const QColor& colour)
    : ClickableControl(parent, geometry, name), caption_(std::move(caption)), colour_(colour) {
    setFont(font);
    setClickable(true);
}

void FlatButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setFont(font());
    if (isEnabled()) {
        painter.setPen(colour_);
        painter.drawText(rect(), Qt::AlignCenter, caption_);
        return;
    }
    // Greyed the framework's way: a white relief under a grey caption.
    painter.setPen(Qt::white);
    painter.drawText(rect().translated(1, 1), Qt::AlignCenter, caption_);
    // Grey goes on last, so that it covers the white where the two overlap.
    painter.setPen(palette::kGrey);
    painter.drawText(rect(), Qt::AlignCenter, caption_);
}

void FlatButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
    ClickableControl::changeEvent(event);
}

ShapeControl::ShapeControl(QWidget* parent, const QRect& geometry, const QString& name, Kind kind,
                           const QColor& fill, const QColor& outline)
    : QWidget(parent), kind_(kind), fill_(fill), outline_(outline) {
    setObjectName(name);
    setGeometry(geometry);
    setFocusPolicy(Qt::NoFocus);
    // Mouse events pass through to whatever lies beneath the shape.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeControl::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fill_);
    painter.setPen(outline_.isValid() ? QPen(outline_, 1) : QPen(Qt::NoPen));
    const int side = std::min(width(), height());
    if (kind_ == Kind::Circle) {
        // A circle of the smaller side, centred in the control.
        const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
        // The pen is centred on the edge, so half a unit of inset keeps the outline inside. In a
        // 30 by 20 control the circle spans 5 to 25 across, drawn from 5.5 to 24.5.
        painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        return;
    }
    const qreal radius = side / 8.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

int SliderThumbStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                  const QWidget* widget) const {
    // Only the thumb's length is replaced; other metrics come from the style beneath.
    if (metric == PM_SliderLength) {
        return thumbLength_;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace kelvash
