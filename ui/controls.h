#pragma once
// The window's drawn controls: pictures, flat buttons and shapes, each painting only itself,
// so that what lies beneath shows through wherever it paints nothing.

#include <QAbstractButton>
#include <QImage>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace kelvash {

// A control that takes a click on release over itself after a press on itself, with the left
// button. The second press of a double click is not a click.
class ClickableControl : public QWidget {
    Q_OBJECT
  public:
    ClickableControl(QWidget* parent, const QRect& geometry, const QString& name);
    void setClickable(bool clickable);
    bool isClickable() const { return clickable_; }
    // A click as the mouse gives one, for a screen reader's press: only while the control is
    // clickable, enabled and shown.
    void click();

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    bool clickable_ = false;
    bool pressed_ = false;
};

// A picture painted when it is first shown, at the device resolution it is shown at, and kept
// until it is needed at another; controls that show the same picture share one.
class LazyPicture {
  public:
    // `paint` paints the picture at a number of device pixels per layout pixel.
    explicit LazyPicture(std::function<QImage(qreal dpr)> paint) : paint_(std::move(paint)) {}
    const QImage& at(qreal dpr);

  private:
    std::function<QImage(qreal)> paint_;
    QImage image_;
};

// A picture drawn unscaled from the control's top-left corner and cut off at its edges.
class PictureControl : public ClickableControl {
    Q_OBJECT
  public:
    PictureControl(QWidget* parent, const QRect& geometry, const QString& name,
                   std::shared_ptr<LazyPicture> picture);
    // An opaque picture covers its whole control, so what lies beneath is not painted at all.
    void setOpaque(bool opaque) { setAttribute(Qt::WA_OpaquePaintEvent, opaque); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::shared_ptr<LazyPicture> picture_;
};

// A flat button: no border and no face, only its caption, drawn greyed while disabled.
class FlatButton : public ClickableControl {
    Q_OBJECT
  public:
    FlatButton(QWidget* parent, const QRect& geometry, const QString& name, QString caption,
               const QFont& font, const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QString caption_;
    QColor colour_;
};

class ShapeControl : public QWidget {
    Q_OBJECT
  public:
    enum class Kind { RoundRect, Circle };
    ShapeControl(QWidget* parent, const QRect& geometry, const QString& name, Kind kind,
                 const QColor& fill, const QColor& outline = QColor());

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Kind kind_;
    QColor fill_;
    QColor outline_;  // invalid: no outline
};

// The application's style with a slider thumb of a set length.
class SliderThumbStyle : public QProxyStyle {
    Q_OBJECT
  public:
    explicit SliderThumbStyle(int thumbLength) : thumbLength_(thumbLength) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

  private:
    int thumbLength_;
};

// Framework buttons whose second press of a double click is not a click either.
template <class Button>
class SingleClick : public Button {
  public:
    using Button::Button;

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};

}  // namespace kelvash
