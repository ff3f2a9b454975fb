#pragma once
// The spins since each number last came, on a small board laid out as the window's tiles: zero
// on the left, then twelve columns of three. The longer a number has been away, the warmer its
// tile; the wheel has no memory, so warm means nothing but "away long".

#include <QWidget>
#include <array>
#include <cstdint>

#include "roulette.h"

namespace kelvash {

class AbsenceBoard : public QWidget {
  public:
    explicit AbsenceBoard(QWidget* parent = nullptr);

    // Spins since each number came; `spins` in all (a number never seen counts them all).
    void setAbsences(const std::array<std::int64_t, kNumberCount>& since, std::int64_t spins);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::array<std::int64_t, kNumberCount> since_{};
    std::int64_t spins_ = 0;
};

}  // namespace kelvash
