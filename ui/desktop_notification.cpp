/*
 * Looks on the session bus for a notification service and, where one is registered, sends it a
 * single Notify call.
 */
#include "desktop_notification.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace kelvash {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

}  // namespace

bool notifyDesktop(const QString& summary, const QString& body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr ||
        !bus.interface()->isServiceRegistered(kService).value()) {
        return false;
    }
    QDBusMessage notify =
        QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/Notifications"),
                                       kService, QStringLiteral("Notify"));
    // Order and types follow the service's Notify call: 0U replaces no earlier notification and
    // must stay unsigned; the last is the time shown, in milliseconds.
    notify << QStringLiteral("Kelvash") << 0U << QStringLiteral("kelvash") << summary << body
           << QStringList() << QVariantMap() << kNoticeShownMs;
    return bus.send(notify);
}

}  // namespace kelvash
