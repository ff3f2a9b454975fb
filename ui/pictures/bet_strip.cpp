// The bet strip under the board and the lit lettering laid over its slots.

#include <QPainter>

#include <array>

#include "canvas.h"
#include "layout.h"
#include "lettering.h"
#include "palette.h"
#include "pictures.h"

namespace kelvash::pictures {

namespace {

constexpr QSize kStripSize{500, 40};
constexpr QSize kBetSize{42, 21};
constexpr qreal kSlotRadius = 6;

// The round slot, around the current number's label.
constexpr qreal kRoundSlotRadius = 12;

// The bar runs from 5 to 495 across and from 4 to 37 down, so the strip's grey ground shows all
// round it. Half its height, 16.5, serves as the corner radius in betStrip() and makes both ends
// full half circles.
constexpr QRectF kBar{5, 4, 490, 33};

constexpr int kLetterPixels = 12;
// Leaves at least 3 pixels of a 42-pixel slot free on either side of the letters, enough for the
// widest stroke of paintGlow().
constexpr qreal kLetterWidth = 36;

// The names stand in the order of the bet codes, which index them unchecked: betStrip() stays
// below kBetCount and betPicture() turns other codes away first.
QString betName(BetCode code) {
    constexpr std::array<const char*, kBetCount> names{"1-18",  "EVEN", "RED",
                                                       "BLACK", "ODD",  "19-36"};
    return QString::fromLatin1(names[static_cast<std::size_t>(code)]);
}

// A bet's slot lies where its picture's control puts the picture's top-left corner.
QRectF slotRect(QPoint topLeft) {
    return QRectF(topLeft, QSizeF(kBetSize));
}

// Shared by the unlit strip and the lit picture: both centre the same outline in a slot of the
// same size, so lit letters cover the unlit ones exactly.
QPainterPath slotLetters(BetCode code, const QRectF& slot) {
    return lettering::centredOn(lettering::outline(betName(code), lettering::face(kLetterPixels)),
                                slot.center(), kLetterWidth);
}

void paintSlot(QPainter& painter, const QRectF& slot) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kSlot);
    painter.drawRoundedRect(slot, kSlotRadius, kSlotRadius);
}

// Soft light around the letters: wide faint strokes under narrower, stronger ones.
void paintGlow(QPainter& painter, const QPainterPath& letters, const QColor& glow) {
    struct Halo {
        qreal width;
        int alpha;
    };
    // Widest first, since each stroke is painted over the last. A stroke straddles the outline, so
    // 5.5 reaches 2.75 pixels outwards; the half inside the letters is hidden by the fill that
    // callers paint afterwards.
    constexpr std::array<Halo, 3> halos{{{5.5, 70}, {3.6, 130}, {2.0, 220}}};
    painter.setBrush(Qt::NoBrush);
    for (const Halo& halo : halos) {
        QColor colour = glow;
        colour.setAlpha(halo.alpha);
        painter.setPen(QPen(colour, halo.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(letters);
    }
}

}  // namespace

QImage betStrip(qreal dpr) {
    QImage image = canvas(kStripSize, dpr, palette::kGround);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kBlack);
    painter.drawRoundedRect(kBar, kBar.height() / 2, kBar.height() / 2);

    for (BetCode code = 0; code < kBetCount; ++code) {
        const QRectF slot = slotRect(
            layout::onBetStrip(layout::kBetPictures[static_cast<std::size_t>(code)]).topLeft());
        paintSlot(painter, slot);
        painter.fillPath(slotLetters(code, slot), palette::kSlotLetters);
    }
    // paintSlot() left the painter without a pen, so the round slot gets no outline either.
    painter.setBrush(palette::kSlot);
    painter.drawEllipse(QRectF(layout::onBetStrip(layout::kCurrentNum)).center(), kRoundSlotRadius,
                        kRoundSlotRadius);
    painter.end();
    return image;
}

QImage betPicture(BetCode code, qreal dpr) {
    if (!isBetCode(code)) {
        return {};
    }
    // The picture's corners cover the bar around the slot's rounded corners.
    QImage image = canvas(kBetSize, dpr, palette::kBlack);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF slot = slotRect(QPoint(0, 0));
    paintSlot(painter, slot);
    const QPainterPath letters = slotLetters(code, slot);
    // BLACK gets a hard grey edge instead of a glow. The 2-pixel stroke must come before the white
    // fill, which covers its inner half and leaves 1 pixel showing outside the letters.
    if (code == kBetBlack) {
        painter.setPen(QPen(palette::kGrey, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(letters);
        painter.fillPath(letters, palette::kWhite);
    } else if (code == kBetRed) {
        paintGlow(painter, letters, palette::kRedGlow);
        painter.fillPath(letters, palette::kRedLetters);
    } else {
        paintGlow(painter, letters, palette::kAmberGlow);
        painter.fillPath(letters, palette::kLitYellow);
    }
    painter.end();
    return image;
}

}  // namespace kelvash::pictures
