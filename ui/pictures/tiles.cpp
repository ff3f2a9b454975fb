// The board's number tiles.

#include <QPainter>

#include "canvas.h"
#include "lettering.h"
#include "palette.h"
#include "pictures.h"

namespace kelvash::pictures {

namespace {

constexpr int kFigurePixels = 15;
// With a tile 33 wide this leaves 25 for the figures; wider ones are squeezed by centredOn().
constexpr qreal kFigureWidth = kTileWidth - 8;  // two figures stay clear of the oval's sides
constexpr int kCrossPixels = 17;

// Lit and unlit tiles start from the same size and ground, so one can replace the other without a
// visible seam.
QImage groundTile(qreal dpr) {
    return canvas(QSize(kTileWidth, kTileHeight), dpr, palette::kGround);
}

// The oval touches all four edges of the tile; a darker rim keeps it apart from the ground.
void paintOval(QPainter& painter, const QColor& fill) {
    painter.setPen(QPen(fill.darker(135), 1.0));
    painter.setBrush(fill);
    // The 1-pixel rim is centred on the ellipse, so the half-pixel inset puts its outer edge
    // exactly on the tile's border instead of cutting it off.
    painter.drawEllipse(QRectF(0.5, 0.5, kTileWidth - 1, kTileHeight - 1));
}

QPointF tileCentre() {
    // Dividing by 2.0 keeps the halves: a 33 x 25 tile has its centre at 16.5, 12.5.
    return {kTileWidth / 2.0, kTileHeight / 2.0};
}

}  // namespace

QImage litTile(int n, qreal dpr) {
    // Checked before the number is used to look up its colour and text.
    if (!isNumber(n)) {
        return {};
    }
    QColor oval;
    QColor figures;
    // Every colour must set both the oval and the figures; there is no default case, so a new one
    // would leave them as invalid colours.
    switch (NumberColour(n)) {
        case Colour::Red:
            oval = palette::kTileOrange;
            figures = palette::kBlack;
            break;
        case Colour::Black:
            oval = palette::kBlack;
            figures = palette::kLitYellow;
            break;
        case Colour::Green:
            oval = palette::kZeroOval;
            figures = palette::kZeroFigures;
            break;
    }
    QImage image = groundTile(dpr);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintOval(painter, oval);
    const QString text =
        QString::fromLatin1(numberText(n).data(), static_cast<qsizetype>(numberText(n).size()));
    const QPainterPath path = lettering::centredOn(
        lettering::outline(text, lettering::face(kFigurePixels)), tileCentre(), kFigureWidth);
    painter.fillPath(path, figures);
    painter.end();
    return image;
}

QImage unlitTile(qreal dpr) {
    QImage image = groundTile(dpr);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintOval(painter, palette::kSilver);
    // The cross is a letter X, centred by its ink like the figures; its limit is the whole tile's
    // width.
    const QPainterPath cross =
        lettering::centredOn(lettering::outline(QStringLiteral("X"), lettering::face(kCrossPixels)),
                             tileCentre(), kTileWidth);
    painter.fillPath(cross, palette::kWhite);
    painter.end();
    return image;
}

}  // namespace kelvash::pictures
