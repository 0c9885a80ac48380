#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QStringList>

// The watcher of the notification area, with a host registered, as a desktop panel runs it: the
// program's StatusNotifierItem registers here, and the test plays the host that shows it.
class TrayWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)

public:
    // Serves the watcher on bus; false when its name or object is taken.
    bool serveOn(QDBusConnection& bus)
    {
        return bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                                  QDBusConnection::ExportAllContents) &&
               bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }

    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registeredItems() const
    {
        return m_service.isEmpty() ? QStringList() : QStringList{m_service};
    }
    QString itemService() const { return m_service; }
    QString itemPath() const { return m_path; }

    // The item is still on the bus: its owner has neither gone nor withdrawn it.
    bool isItemOnBus(const QDBusConnection& bus) const;
    // The labels of the item's menu, in order; empty when it cannot be read.
    QStringList menuLabels(QDBusConnection& bus) const;

    // What a host does on a left click on the item.
    void activateItem(QDBusConnection& bus) const
    {
        QDBusMessage activate = QDBusMessage::createMethodCall(
            m_service, m_path, QStringLiteral("org.kde.StatusNotifierItem"),
            QStringLiteral("Activate"));
        activate << 0 << 0;
        bus.asyncCall(activate);
    }

public slots:
    // An item names its bus service, or only its object path on the caller's connection.
    void RegisterStatusNotifierItem(const QString& serviceOrPath)
    {
        const bool isPath = serviceOrPath.startsWith(QLatin1Char('/'));
        m_service = isPath ? message().service() : serviceOrPath;
        m_path = isPath ? serviceOrPath : QStringLiteral("/StatusNotifierItem");
    }
    void RegisterStatusNotifierHost(const QString&) {}

private:
    QString m_service;
    QString m_path;
};
