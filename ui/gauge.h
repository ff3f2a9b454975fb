#pragma once
// A horizontal bar gauge: the fraction progress / 100 of its inner width in the bar colour,
// the rest in the background colour, with an optional one-pixel frame and no text.

#include <QColor>
#include <QWidget>

namespace kelvash {

class GaugeWidget : public QWidget {
    Q_OBJECT
  public:
    GaugeWidget(QWidget* parent, const QRect& geometry, const QString& name, const QColor& bar,
                const QColor& background, bool framed);

    int progress() const { return progress_; }
    // Clamped into the gauges' range; repaints only on a change.
    void setProgress(int progress);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int progress_ = 0;
    QColor bar_;
    QColor background_;
    bool framed_;
};

}  // namespace kelvash
