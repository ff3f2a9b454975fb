#include "absence_board.h"

#include <QPainter>
#include <algorithm>

#include "companion_look.h"
#include "fonts.h"

namespace kelvash {

namespace {

constexpr int kColumns = 13;  // zero, then the twelve columns of three
constexpr int kRows = 3;
// As on the window's board: 1, 2, 3 from the bottom up in the first column, 34, 35, 36 in the
// last, and zero down the whole left edge.
QRectF cell(int number, const QRectF& board) {
    const double width = board.width() / kColumns;
    const double height = board.height() / kRows;
    if (number == 0) {
        return {board.left(), board.top(), width, board.height()};
    }
    const int column = (number - 1) / 3 + 1;
    const int row = 2 - (number - 1) % 3;
    return {board.left() + column * width, board.top() + row * height, width, height};
}

}  // namespace

AbsenceBoard::AbsenceBoard(QWidget* parent) : QWidget(parent) {
    // Narrow enough for the companion's least width.
    setMinimumSize(kColumns * 18, kRows * 26);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize AbsenceBoard::sizeHint() const {
    return {kColumns * 34, kRows * 28};
}

void AbsenceBoard::setAbsences(const std::array<std::int64_t, kNumberCount>& since,
                               std::int64_t spins) {
    since_ = since;
    spins_ = spins;
    update();
}

void AbsenceBoard::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF board = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QFont face = fonts::font(fonts::kDefaultPixels, true);
    painter.setFont(face);
    for (int n = kMinNumber; n <= kMaxNumber; ++n) {
        const QRectF place = cell(n, board);
        const std::int64_t since = since_[static_cast<std::size_t>(n)];
        painter.setPen(QPen(look::kBlackInk, 1));
        painter.setBrush(spins_ > 0 ? look::tile(look::awayWarmth(since)) : look::kCoolTile);
        painter.drawRect(place);
        painter.setPen(look::numberInk(n));
        // Two lines about the middle of the cell: zero's cell is three rows tall.
        const double line = board.height() / kRows / 2;
        const QRectF top(place.left(), place.center().y() - line, place.width(), line);
        const QRectF bottom(place.left(), place.center().y(), place.width(), line);
        painter.drawText(top, Qt::AlignCenter, QString::number(n));
        if (spins_ > 0) {
            painter.setPen(look::kBlackInk);
            painter.drawText(bottom, Qt::AlignCenter, QString::number(since));
        }
    }
}

}  // namespace kelvash
