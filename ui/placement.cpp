#include "placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kelvash {

bool liesOnAScreen(const QRect& frame) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&frame](const QScreen* screen) {
        return liesWithin(frame, screen->availableGeometry());
    });
}

void fitOnItsScreen(QWidget& window) {
    const QScreen* shownOn = window.screen();
    if (shownOn == nullptr) {
        return;
    }
    const QPoint place = placeWithin(window.frameGeometry(), shownOn->availableGeometry());
    if (place != window.frameGeometry().topLeft()) {
        window.move(place);
    }
}

}  // namespace kelvash
