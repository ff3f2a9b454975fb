/*
 * Works out where a second window goes beside the main one, and keeps windows on their screens.
 * placeBeside() is pure geometry: it cuts the available area into four rooms around the main
 * frame, picks one, and has placeIn() set the frame against the main window. The last two
 * functions ask Qt for the real screens and apply the inline rules of the header to them.
 */
#include "placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>

namespace kelvash {

namespace {

enum class Side { Right, Left, Below, Above };

struct Room {
    Side side;
    QRect area;
};

// The free area on each side of `main`, in the order they are tried; an empty side is empty.
std::array<Room, 4> roomsBeside(const QRect& main, const QRect& available) {
    const auto area = [](int left, int top, int right, int bottom) {
        // QRect's right and bottom are inclusive, so an edge one short of the start means size 0.
        // A main window ending at 1919 on a screen ending there gives a right room from 1920 to
        // 1919, width 0 and never negative.
        return QRect(QPoint(left, top),
                     QPoint(std::max(right, left - 1), std::max(bottom, top - 1)));
    };
    const QRect& a = available;
    return {{{Side::Right, area(main.right() + 1, a.top(), a.right(), a.bottom())},
             {Side::Left, area(a.left(), a.top(), main.left() - 1, a.bottom())},
             {Side::Below, area(a.left(), main.bottom() + 1, a.right(), a.bottom())},
             {Side::Above, area(a.left(), a.top(), a.right(), main.top() - 1)}}};
}

bool holds(const QRect& area, const QSize& size) {
    return area.width() >= size.width() && area.height() >= size.height();
}

// A frame of `size`, cut to the room's size, against the main window's side of the room.
QRect placeIn(const Room& room, const QRect& main, QSize size) {
    size = size.boundedTo(room.area.size());
    const QRect& a = room.area;
    const auto along = [](int wanted, int first, int last, int length) {
        // The far limit is applied first and the near one last, so the start wins if both cannot
        // hold. Wanting 700 in 0 to 1079 with length 500 gives 580.
        return std::max(first, std::min(wanted, last + 1 - length));
    };
    switch (room.side) {
        case Side::Right:
            return {QPoint(a.left(), along(main.top(), a.top(), a.bottom(), size.height())), size};
        case Side::Left:
            return {QPoint(a.right() + 1 - size.width(),
                           along(main.top(), a.top(), a.bottom(), size.height())),
                    size};
        case Side::Below:
            return {QPoint(along(main.left(), a.left(), a.right(), size.width()), a.top()), size};
        case Side::Above:
            return {QPoint(along(main.left(), a.left(), a.right(), size.width()),
                           a.bottom() + 1 - size.height()),
                    size};
    }
    return {};
}

// Measures the window as it would be shown, not the room. For a wanted 400 x 600, a room of 300 x
// 1000 counts 180000 and one of 1900 x 200 only 80000, though it is larger.
int roomFor(const QRect& area, const QSize& wanted) {
    const QSize size = wanted.boundedTo(area.size());
    return size.width() * size.height();
}

}  // namespace

QRect placeBeside(const QRect& main, const QSize& wanted, const QSize& least,
                  const QRect& available) {
    const std::array<Room, 4> rooms = roomsBeside(main, available);
    for (const Room& room : rooms) {
        if (holds(room.area, wanted)) {
            return placeIn(room, main, wanted);
        }
    }
    const Room* best = nullptr;
    for (const Room& room : rooms) {
        // Strictly greater, so on a tie the side tried earlier keeps its place.
        if (holds(room.area, least) &&
            (best == nullptr || roomFor(room.area, wanted) > roomFor(best->area, wanted))) {
            best = &room;
        }
    }
    if (best != nullptr) {
        return placeIn(*best, main, wanted);
    }
    const Room& largest =
        *std::max_element(rooms.begin(), rooms.end(), [](const Room& a, const Room& b) {
            return a.area.width() * a.area.height() < b.area.width() * b.area.height();
        });
    QRect frame = placeIn(largest, main, least);
    // placeIn() cut the frame to the room, so the least size is restored and the frame pushed back
    // inside. If the right room starts at 1700 on a 1920-wide area and the least width is 300, it
    // moves to 1620, over the main window.
    frame.setSize(least);
    frame.moveTopLeft(placeWithin(frame, available));
    return frame;
}

bool liesOnAScreen(const QRect& frame) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // A frame straddling two screens fits neither and is refused; so is any frame when there are
    // no screens.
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
    // move() places a top-level window by its frame, so the frame's corner is compared and passed,
    // and a window already inside is left alone.
    if (place != window.frameGeometry().topLeft()) {
        window.move(place);
    }
}

}  // namespace kelvash
