#pragma once
// What a screen reader hears of the window: the drawn controls get roles (a tile or a flat
// button is a button that can be pressed, a picture a graphic, a gauge a progress bar); the
// window names each control.

#include <QString>

#include "history_strip.h"

namespace kelvash {

// Installs the roles of the window's drawn controls; once per process is enough, more is harmless.
void installControlAccessibility();

// A history cell as it is read: "17, black"; "empty" before a spin has reached it.
QString historyCellName(const HistoryCell& cell);

}  // namespace kelvash
