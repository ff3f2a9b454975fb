/*
 * Turns text into filled outlines in steps that callers chain: a font from face(), its glyphs as a
 * path from outline(), the path placed by centredOn() and, if wanted, roughened by jagged(). Each
 * step returns a new value and keeps nothing between calls. Roughening comes last because its
 * teeth are measured in the path's own units, which a later squeeze would distort.
 */
#include "lettering.h"

#include <QLineF>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "fonts.h"
#include "scramble.h"

namespace kelvash::pictures::lettering {

namespace {

// A repeated point has no direction; it gives a zero vector instead of a division by zero.
QPointF unit(QPointF v) {
    const double length = std::hypot(v.x(), v.y());
    return length > 0 ? v / length : QPointF{};
}

}  // namespace

QFont face(int pixels, bool bold, bool italic) {
    QFont font(fonts::kFamily);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QPainterPath outline(const QString& text, const QFont& font) {
    QPainterPath path;
    path.addText(QPointF{0, 0}, font, text);
    // Glyph contours are wound so that holes cancel; overlapping strokes must not.
    path.setFillRule(Qt::WindingFill);
    return path;
}

QPainterPath centredOn(const QPainterPath& path, QPointF centre, qreal maxWidth) {
    const QRectF ink = path.boundingRect();
    // Only the width shrinks: ink 72 wide with a limit of 36 is scaled by 0.5 and keeps its
    // height. An empty path has width 0 and so is never divided by.
    const qreal squeeze = ink.width() > maxWidth ? maxWidth / ink.width() : 1.0;
    QTransform t;
    // QTransform applies the last call first: the ink's centre goes to the origin, is squeezed
    // there, then moves to `centre`.
    t.translate(centre.x(), centre.y());
    t.scale(squeeze, 1.0);
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(path);
}

QPainterPath jagged(const QPainterPath& path, qreal step, qreal depth) {
    // A point of a contour; teeth carry the direction across the contour at their place.
    struct Mark {
        QPointF at;
        QPointF across;
        bool tooth;
    };
    QPainterPath result;
    result.setFillRule(path.fillRule());
    std::uint32_t tooth = 0;
    for (const QPolygonF& contour : path.toSubpathPolygons()) {
        if (contour.size() < 3) {
            continue;
        }
        std::vector<Mark> marks;
        std::vector<std::size_t> teeth;
        // Distance left to the next tooth, carried over corners so that spacing follows the whole
        // contour. With step 3, a segment of length 4 gets a tooth at 1.5; the next would be at
        // 4.5, so it falls 0.5 into the following segment. The step must be above zero for the
        // walk to advance.
        qreal untilNext = step / 2;
        for (qsizetype i = 0; i + 1 < contour.size(); ++i) {
            const QPointF a = contour[i];
            const QPointF b = contour[i + 1];
            marks.push_back({a, {}, false});
            const qreal length = QLineF(a, b).length();
            const QPointF along = unit(b - a);
            qreal at = untilNext;
            for (; at < length; at += step) {
                teeth.push_back(marks.size());
                marks.push_back({a + along * at, {-along.y(), along.x()}, true});
            }
            untilNext = at - length;
        }
        // The ink lies on the same side all along a contour; a few samples tell which, so that
        // teeth point away from it whichever way the contour runs.
        int inkAcross = 0;
        const std::size_t samples = std::min<std::size_t>(teeth.size(), 7);
        for (std::size_t k = 0; k < samples; ++k) {
            // Spreads the samples round the contour: of 20 teeth it takes 0, 2, 5, 8, 11, 14 and
            // 17.
            const Mark& m = marks[teeth[k * teeth.size() / samples]];
            inkAcross += path.contains(m.at + m.across * 0.5) ? 1 : -1;
        }
        const qreal outward = inkAcross > 0 ? -1.0 : 1.0;

        QPolygonF ragged;
        ragged.reserve(static_cast<qsizetype>(marks.size()) + 1);
        for (const Mark& m : marks) {
            if (!m.tooth) {
                ragged << m.at;
                continue;
            }
            // Reach varies from 0.45 to 1 of `depth`. At depth 2.2, even teeth stand out by 0.99
            // to 2.2 and odd ones cut in by 0.35 of their reach. The count runs on through all
            // contours.
            const qreal reach = depth * (0.45 + 0.55 * scramble(tooth));
            const qreal offset = (tooth % 2) == 0 ? reach : -0.35 * reach;
            ragged << m.at + m.across * (outward * offset);
            ++tooth;
        }
        ragged << contour.front();
        result.addPolygon(ragged);
        result.closeSubpath();
    }
    return result;
}

}  // namespace kelvash::pictures::lettering
