#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVariantList>

// Clicks and keys through GNOME's compositor, as a remote desktop sends them: a session of its
// remote desktop service, which takes input only from the bus connection that started it.
class RemoteDesktopInput {
public:
    RemoteDesktopInput(const QString& busAddress, QSize screen);
    ~RemoteDesktopInput();
    RemoteDesktopInput(const RemoteDesktopInput&) = delete;
    RemoteDesktopInput& operator=(const RemoteDesktopInput&) = delete;

    bool isReady() const { return !m_session.isEmpty(); }
    QDBusConnection bus() const { return m_bus; }
    // button 1 or 3, at a place on the screen.
    bool click(QPoint at, int button, int count);
    // evdev's key codes, pressed in this order and let go in the reverse.
    bool keys(const QList<quint32>& codes);

private:
    QDBusMessage message(const QString& method, const QVariantList& arguments) const;
    bool notify(const QString& method, const QVariantList& arguments);

    QDBusConnection m_bus;
    QSize m_screen;
    QString m_session;
};
