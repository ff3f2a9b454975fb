#pragma once
// The one face of the window and its pictures, at the layout's pixel heights.

#include <QFont>
#include <QString>

namespace kelvash::fonts {

// Liberation Sans stands in for both faces of the layout.
inline const QString kFamily = QStringLiteral("Liberation Sans");
inline constexpr int kDefaultPixels = 11;  // the form's face
inline constexpr int kSmallPixels = 9;     // the header's face

inline QFont font(int pixels, bool bold) {
    QFont f(kFamily);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

}  // namespace kelvash::fonts
