#pragma once
// Text as outlines, so that every picture's lettering comes out the same on every machine:
// one face at fixed pixel sizes, unhinted, filled by the painter rather than the font engine.

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace kelvash::pictures::lettering {

QFont face(int pixels, bool bold = true, bool italic = false);

// The outline of `text` as laid out by `font`, with its baseline starting at the origin.
QPainterPath outline(const QString& text, const QFont& font);

// `path` moved so that its inked extent is centred on `centre`, first squeezed sideways if it is
// wider than `maxWidth`.
QPainterPath centredOn(const QPainterPath& path, QPointF centre, qreal maxWidth);

// `path` with ragged edges: every contour gets a tooth about every `step` pixels, reaching out of
// the letter by up to `depth`, followed by a shallower notch. The pattern depends only on the
// outline, never on chance.
QPainterPath jagged(const QPainterPath& path, qreal step, qreal depth);

}  // namespace kelvash::pictures::lettering
