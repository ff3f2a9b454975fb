#pragma once
// The dealer's distances as a small histogram: a bar for each distance clockwise, 0 to 36
// pockets, beside the even share a fair wheel gives each.

#include <QWidget>
#include <array>
#include <cstdint>

#include "roulette.h"

namespace kelvash {

class DistanceChart : public QWidget {
  public:
    explicit DistanceChart(QWidget* parent = nullptr);

    // How many spins landed each distance from the one before.
    void setCounts(const std::array<std::int64_t, kNumberCount>& counts);
    const std::array<std::int64_t, kNumberCount>& counts() const { return counts_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::array<std::int64_t, kNumberCount> counts_{};
};

}  // namespace kelvash
