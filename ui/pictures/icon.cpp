// The window's icon: a ragged white initial on black, drawn on a 32-unit square so that the same
// drawing serves the window's 32-pixel icon, the desktop's larger ones and a vector copy.

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "lettering.h"
#include "palette.h"
#include "pictures.h"

namespace kelvash::pictures {

namespace {

// The drawing's own square; the window's icon is painted at one pixel per unit.
constexpr qreal kDesignSide = 32;
constexpr int kLetterPixels = 40;
constexpr qreal kLetterWidth = 28;
constexpr qreal kTeeth = 3.0;
constexpr qreal kTeethDepth = 1.8;

QPainterPath letter() {
    const QPainterPath k =
        lettering::outline(QStringLiteral("K"), lettering::face(kLetterPixels, true, true));
    return lettering::jagged(
        lettering::centredOn(k, QPointF(kDesignSide, kDesignSide) / 2, kLetterWidth), kTeeth,
        kTeethDepth);
}

// Nearest of the greys a sixteen-colour palette offers.
QRgb paletteGrey(QRgb pixel) {
    constexpr std::array<int, 4> greys{0, 128, 192, 255};
    const int level = qGray(pixel);
    int best = greys[0];
    for (const int grey : greys) {
        if (std::abs(grey - level) < std::abs(best - level)) {
            best = grey;
        }
    }
    return qRgb(best, best, best);
}

}  // namespace

void paintIcon(QPainter& painter, const QRectF& box) {
    // The letter is mapped rather than the painter scaled, so that a vector copy keeps plain
    // coordinates.
    QTransform toBox;
    toBox.translate(box.x(), box.y());
    toBox.scale(box.width() / kDesignSide, box.height() / kDesignSide);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(box, palette::kBlack);
    painter.fillPath(toBox.map(letter()), palette::kWhite);
    painter.restore();
}

QImage icon(int side) {
    if (side < 1) {
        return {};
    }
    QImage image(side, side, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        paintIcon(painter, QRectF(image.rect()));
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::transform(line, line + image.width(), line, paletteGrey);
    }
    return image;
}

}  // namespace kelvash::pictures
