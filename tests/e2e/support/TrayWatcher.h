#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

// The watcher of a notification area that speaks StatusNotifierItem, with a host registered, as
// a desktop panel runs it on the session bus. The test plays the host: it takes the program's
// item in, reads its menu and activates it as a host does on a click.
class TrayWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)

public:
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registeredItems() const
    {
        return m_service.isEmpty() ? QStringList() : QStringList{m_service};
    }

    // Registers as org.kde.StatusNotifierWatcher on bus; false when the name is taken.
    bool serve(QDBusConnection& bus);
    QString itemService() const { return m_service; }
    QString itemPath() const { return m_path; }
    // The item is still on the bus: its owner has not gone or withdrawn it.
    bool isItemOnBus(const QDBusConnection& bus) const;
    // The labels of the item's menu, in order; empty when it cannot be read.
    QStringList menuLabels(QDBusConnection& bus) const;
    // What a host does on a click on the icon, without waiting for the item.
    void activateItem(QDBusConnection& bus) const;

public slots:
    // An item names its bus service, or only its object path on the caller's connection.
    void RegisterStatusNotifierItem(const QString& serviceOrPath);
    void RegisterStatusNotifierHost(const QString&) {}

private:
    QString m_service;
    QString m_path;
};
