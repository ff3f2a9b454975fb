#pragma once
// The program's own settings file, ~/.config/kelvash/kelvash.conf for the window: where the
// companion stood, whether it was open, and what the player chose on its pages.

#include <QCoreApplication>
#include <QSettings>

namespace kelvash {

inline QSettings keptSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QCoreApplication::applicationName(), QCoreApplication::applicationName());
}

}  // namespace kelvash
