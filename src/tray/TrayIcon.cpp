#include "tray/TrayIcon.h"

#include "services/ProgramTexts.h"
#include "tray/TrayMenuAccessibility.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QMenu>
#include <QMouseEvent>
#include <QSystemTrayIcon>

namespace {
// Qt serves the icon as a StatusNotifierItem when a host is registered with the watcher at the
// moment the first icon is made, and over XEmbed otherwise; ask the same question at that moment.
bool statusNotifierHostRegistered()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    const QDBusInterface host(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher, bus);
    return host.isValid() && host.property("IsStatusNotifierHostRegistered").toBool();
}
} // namespace

TrayIcon::TrayIcon(QMenu* menu, QObject* parent)
    : QObject(parent)
    , m_menu(menu)
{
    // The tray drawn by Qt itself shows this menu: it is listed among the application's windows
    // while open, so a screen reader finds it as it finds the menu bar's menus.
    TrayMenuAccessibility::expose(m_menu);
}

TrayIcon::~TrayIcon()
{
    TrayMenuAccessibility::expose(nullptr);
}

void TrayIcon::add(const QIcon& icon)
{
    if (isPresent())
        return;
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(this);
        m_icon->setToolTip(ProgramTexts::TrayTip);
        const bool statusNotifier = statusNotifierHostRegistered();
        // A StatusNotifierItem host draws the menu itself from the exported one. On an XEmbed
        // tray Qt would open it on the press, under the pointer, so that the release at once
        // chose the entry it landed on; there the menu waits for the release.
        if (statusNotifier)
            m_icon->setContextMenu(m_menu);
        // An XEmbed tray reports a single click before the double-click, and that click must
        // not toggle anything; a StatusNotifierItem tray never reports a double-click at all.
        const QSystemTrayIcon::ActivationReason restoring =
            statusNotifier ? QSystemTrayIcon::Trigger : QSystemTrayIcon::DoubleClick;
        connect(m_icon, &QSystemTrayIcon::activated, this,
                [this, restoring, statusNotifier](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == restoring)
                        emit restoreRequested();
                    else if (reason == QSystemTrayIcon::Context && !statusNotifier)
                        openMenuOnRelease();
                });
    }
    m_icon->setIcon(icon);
    m_icon->show();
}

void TrayIcon::openMenuOnRelease()
{
    if (m_menuOnRelease)
        return;
    m_menuOnRelease = true;
    qApp->installEventFilter(this);
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event)
{
    if (m_menuOnRelease && event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::RightButton) {
            m_menuOnRelease = false;
            qApp->removeEventFilter(this);
            if (isPresent())
                m_menu->popup(release->globalPosition().toPoint());
        }
    }
    return QObject::eventFilter(watched, event);
}

void TrayIcon::remove()
{
    if (m_icon)
        m_icon->hide();
}

bool TrayIcon::isPresent() const
{
    return m_icon && m_icon->isVisible();
}

bool TrayIcon::isAreaAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayIcon::minimisedWindowComesBack()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
