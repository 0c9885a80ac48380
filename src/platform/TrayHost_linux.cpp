#include "platform/TrayHost.h"

#include <QDBusConnection>
#include <QDBusInterface>

// Qt serves the icon as a StatusNotifierItem when a host is registered with the watcher at the
// moment the first icon is made, and over XEmbed otherwise; this asks the same question.
TrayHost::Kind TrayHost::kind()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return Kind::XEmbed;
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    const QDBusInterface host(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher, bus);
    return host.isValid() && host.property("IsStatusNotifierHostRegistered").toBool()
               ? Kind::StatusNotifier
               : Kind::XEmbed;
}
