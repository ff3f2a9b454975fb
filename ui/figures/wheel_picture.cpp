#include "wheel_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "companion_look.h"
#include "fonts.h"
#include "wheel.h"

namespace kelvash {

namespace {

// The rings as shares of the radius: the rim's mark outermost, then the numbers, then the heat.
constexpr double kNumbersOuter = 0.92;
constexpr double kNumbersInner = 0.74;
constexpr double kHeatInner = 0.50;
constexpr double kDegreesAPocket = 360.0 / kNumberCount;

QColor pocketColour(int number) {
    switch (NumberColour(number)) {
        case Colour::Green:
            return look::kZeroPocket;
        case Colour::Red:
            return look::kRedPocket;
        case Colour::Black:
            return look::kBlackPocket;
    }
    return look::kZeroPocket;
}

// Qt counts angles anticlockwise from three o'clock; the wheel's places go clockwise from zero at
// twelve. The start of `place`'s pocket, half a pocket before its middle.
double startAngle(int place) {
    return 90.0 + kDegreesAPocket / 2 - place * kDegreesAPocket;
}

// The ring between `inner` and `outer` (shares of `radius`) over `pockets` pockets from `place`.
QPainterPath ringPart(QPointF centre, double radius, double inner, double outer, int place,
                      int pockets) {
    const double start = startAngle(place);
    const double sweep = -pockets * kDegreesAPocket;
    const auto box = [&](double share) {
        const double r = radius * share;
        return QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    };
    QPainterPath path;
    path.arcMoveTo(box(outer), start);
    path.arcTo(box(outer), start, sweep);
    path.arcTo(box(inner), start + sweep, -sweep);
    path.closeSubpath();
    return path;
}

QPointF onRing(QPointF centre, double radius, double share, int place) {
    const double angle = (startAngle(place) - kDegreesAPocket / 2) * std::numbers::pi / 180.0;
    return {centre.x() + radius * share * std::cos(angle),
            centre.y() - radius * share * std::sin(angle)};
}

}  // namespace

WheelPicture::WheelPicture(QWidget* parent) : QWidget(parent) {
    // Narrow enough for the companion's least width, large enough to read two-figure numbers.
    setMinimumSize(220, 220);
    // Large enough to read at a glance, small enough to leave the figures below it in sight.
    setMaximumSize(320, 320);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    describe();
}

QSize WheelPicture::sizeHint() const {
    return maximumSize();
}

void WheelPicture::setPockets(const std::array<std::int64_t, kNumberCount>& since,
                              const std::array<std::int64_t, kNumberCount>& counts,
                              std::int64_t spins, std::optional<int> last) {
    since_ = since;
    counts_ = counts;
    spins_ = spins;
    last_ = last;
    describe();
    update();
}

void WheelPicture::setHeat(Heat heat) {
    heat_ = heat;
    describe();
    update();
}

double WheelPicture::warmth(int number) const {
    const auto n = static_cast<std::size_t>(number);
    if (spins_ == 0) {
        return 0.0;
    }
    if (heat_ == Heat::Away) {
        return look::awayWarmth(since_[n]);
    }
    const std::int64_t most = *std::max_element(counts_.begin(), counts_.end());
    return static_cast<double>(counts_[n]) / static_cast<double>(most);
}

// What a screen reader says of the picture: the last number and its neighbours in wheel order.
void WheelPicture::describe() {
    QString text = QStringLiteral("No spin yet.");
    if (last_) {
        QStringList around;
        for (int step = -kMarkedReach; step <= kMarkedReach; ++step) {
            around << QString::number(pocketAt(wheelPlace(*last_) + step));
        }
        text = QStringLiteral("The last number, %1, between its neighbours on the wheel: %2. ")
                   .arg(*last_)
                   .arg(around.join(QStringLiteral(", ")));
        text += heat_ == Heat::Away
                    ? QStringLiteral("The inner ring is warmer the longer a pocket has been away.")
                    : QStringLiteral("The inner ring is warmer the more often a pocket came.");
    }
    setAccessibleDescription(text);
}

void WheelPicture::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double side = std::min(width(), height());
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double radius = side / 2.0 - 1.0;

    QFont face = fonts::font(std::max(8, static_cast<int>(side / 26)), true);
    painter.setFont(face);
    for (int place = 0; place < kNumberCount; ++place) {
        const int number = pocketAt(place);
        painter.setPen(QPen(look::kBlackInk, 0.5));
        painter.setBrush(pocketColour(number));
        painter.drawPath(ringPart(centre, radius, kNumbersInner, kNumbersOuter, place, 1));
        painter.setBrush(spins_ > 0 ? look::tile(warmth(number)) : look::kCoolTile);
        painter.drawPath(ringPart(centre, radius, kHeatInner, kNumbersInner, place, 1));

        const QPointF middle = onRing(centre, radius, (kNumbersInner + kNumbersOuter) / 2, place);
        const double box = radius * (kNumbersOuter - kNumbersInner);
        painter.setPen(look::kPocketFigures);
        painter.drawText(QRectF(middle.x() - box, middle.y() - box / 2, 2 * box, box),
                         Qt::AlignCenter, QString::number(number));
    }
    if (!last_) {
        return;
    }
    // The last number and its neighbours on the rim; the number itself ringed and named within.
    const int place = wheelPlace(*last_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look::kLastMark);
    painter.drawPath(
        ringPart(centre, radius, kNumbersOuter, 1.0, place - kMarkedReach, 2 * kMarkedReach + 1));
    painter.setPen(QPen(look::kLastMark, std::max(2.0, side / 90)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ringPart(centre, radius, kHeatInner, 1.0, place, 1));

    painter.setPen(look::numberInk(*last_));
    painter.setFont(fonts::font(static_cast<int>(side / 7), true));
    const double inner = radius * kHeatInner * 0.9;
    painter.drawText(QRectF(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner),
                     Qt::AlignCenter, QString::number(*last_));
}

}  // namespace kelvash
