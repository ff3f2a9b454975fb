#pragma once
// The wheel as the player sees it at the table: its 37 pockets in order round it, zero at the
// top, in their colours. The last number is pointed at, with its two neighbours either side
// marked on the rim, and an inner ring warms with how long each pocket has been away, or with how
// often it came: the player chooses.

#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "roulette.h"

namespace kelvash {

class WheelPicture : public QWidget {
  public:
    // What the inner ring's warmth shows.
    enum class Heat { Away, Came };
    // The pockets either side of the last number that the rim marks.
    static constexpr int kMarkedReach = 2;

    explicit WheelPicture(QWidget* parent = nullptr);

    // Spins since each number came, and how often each came, in `spins` spins; the last number,
    // none before the first spin.
    void setPockets(const std::array<std::int64_t, kNumberCount>& since,
                    const std::array<std::int64_t, kNumberCount>& counts, std::int64_t spins,
                    std::optional<int> last);
    void setHeat(Heat heat);
    Heat heat() const { return heat_; }
    // How warm `number`'s pocket is shown, 0 (cool) to 1 (warmest).
    double warmth(int number) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void describe();

    std::array<std::int64_t, kNumberCount> since_{};
    std::array<std::int64_t, kNumberCount> counts_{};
    std::int64_t spins_ = 0;
    std::optional<int> last_;
    Heat heat_ = Heat::Away;
};

}  // namespace kelvash
