// The banner across the top of the window.

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "lettering.h"
#include "palette.h"
#include "pictures.h"
#include "scramble.h"

namespace kelvash::pictures {

namespace {

constexpr QSize kBannerSize{456, 80};

// The dark band ends above the row of the log button and the history cells, whose captions are
// black or boxed and want a light ground; its shadow fades out before they start.
constexpr int kBandBottom = 56;
constexpr int kShadowRows = 6;

constexpr QPointF kNameCentre{100, 29};
constexpr int kNamePixels = 46;
constexpr qreal kNameTeeth = 3.0;  // pixels between teeth of the ragged edge
constexpr qreal kNameTeethDepth = 2.2;
constexpr QPointF kVersionCentre{226, 28};
constexpr int kVersionPixels = 64;
constexpr qreal kVersionWidth = 66;  // keeps the figures left of the mode buttons

int clampLevel(double level) {
    return std::clamp(static_cast<int>(std::lround(level)), 0, 255);
}

// Charcoal with a faint woven grain, a little lighter towards the top.
int bandLevel(int x, int y) {
    const int cellX = x / 4;
    const int cellY = y / 4;
    const bool across = ((cellX + cellY) % 2) == 0;
    const int inCell = across ? x % 4 : y % 4;
    const double weave = (inCell == 0 ? -3.0 : inCell == 3 ? 2.0 : 0.0);
    const double grain = (scramble(x, y) - 0.5) * 7.0;
    const double fall = 46.0 - 12.0 * y / kBandBottom;
    double level = fall + weave + grain;
    if (y == 0) {
        level += 30;
    } else if (y == 1) {
        level += 12;
    } else if (y == kBandBottom - 1) {
        level -= 14;
    }
    return clampLevel(level);
}

// The grey ground under the band, darkened by a shadow that fades with the distance.
int groundLevel(int y) {
    const int below = y - kBandBottom;
    if (below >= kShadowRows) {
        return palette::kGround.red();
    }
    const double fade = 1.0 - (below + 0.5) / kShadowRows;
    return clampLevel(palette::kGround.red() - 62.0 * fade * fade);
}

// Pixel by pixel: each device pixel takes the level of the layout pixel it lies in, so the
// grain keeps its size on a scaled screen.
void paintGround(QImage& image) {
    const qreal dpr = image.devicePixelRatio();
    for (int row = 0; row < image.height(); ++row) {
        const int y = static_cast<int>(row / dpr);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < image.width(); ++column) {
            const int x = static_cast<int>(column / dpr);
            const int level = y < kBandBottom ? bandLevel(x, y) : groundLevel(y);
            line[column] = qRgb(level, level, level);
        }
    }
}

void paintName(QPainter& painter) {
    const QPainterPath name = lettering::jagged(
        lettering::centredOn(
            lettering::outline(QStringLiteral("Kelvash"), lettering::face(kNamePixels, true, true)),
            kNameCentre, kBannerSize.width()),
        kNameTeeth, kNameTeethDepth);
    painter.fillPath(name.translated(2.5, 2.5), QColor(0, 0, 0, 170));
    painter.fillPath(name, palette::kWhite);
}

void paintVersion(QPainter& painter) {
    const QPainterPath figures = lettering::centredOn(
        lettering::outline(QStringLiteral("3.5"), lettering::face(kVersionPixels, true, true)),
        kVersionCentre, kVersionWidth);
    const QRectF ink = figures.boundingRect();

    // Polished metal: light above, a dark horizon across the middle, warm light below.
    QLinearGradient metal(ink.topLeft(), ink.bottomLeft());
    metal.setColorAt(0.0, QColor(255, 255, 255));
    metal.setColorAt(0.45, QColor(190, 190, 196));
    metal.setColorAt(0.5, QColor(70, 70, 78));
    metal.setColorAt(0.62, palette::kAmberGlow);
    metal.setColorAt(1.0, palette::kLitYellow);

    painter.fillPath(figures.translated(3, 3), QColor(0, 0, 0, 160));
    painter.setPen(QPen(palette::kTileOrange, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(figures);
    painter.setPen(QPen(palette::kBlack, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(metal);
    painter.drawPath(figures);
}

}  // namespace

QImage banner(qreal dpr) {
    QImage image = canvas(kBannerSize, dpr, palette::kGround, QImage::Format_RGB32);
    paintGround(image);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintName(painter);
    paintVersion(painter);
    painter.end();
    return image;
}

}  // namespace kelvash::pictures
