#pragma once
// An image to paint a picture on at `dpr` device pixels per layout pixel: painted in layout
// pixels, it comes out crisp on a scaled screen instead of as a stretched 96-dpi bitmap.

#include <QColor>
#include <QImage>
#include <QSize>

#include <cmath>

namespace kelvash::pictures {

inline QImage canvas(QSize layoutSize, qreal dpr, const QColor& ground,
                     QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    const QSize device(static_cast<int>(std::ceil(layoutSize.width() * dpr)),
                       static_cast<int>(std::ceil(layoutSize.height() * dpr)));
    QImage image(device, format);
    image.setDevicePixelRatio(dpr);
    image.fill(ground);
    return image;
}

}  // namespace kelvash::pictures
