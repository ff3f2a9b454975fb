#pragma once
// The net units of the session's judged shown bets against chance, painted by the same painter
// as kelvash-replay's chart, at the widget's size and the screen's pixel ratio.

#include <QWidget>
#include <cstdint>
#include <vector>

namespace kelvash {

class ChartView : public QWidget {
  public:
    explicit ChartView(QWidget* parent = nullptr);

    // The net after the next judged shown bet: kept here, so that a spin adds one number.
    void addNet(std::int32_t net);
    void clear();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<std::int32_t> nets_;
};

}  // namespace kelvash
