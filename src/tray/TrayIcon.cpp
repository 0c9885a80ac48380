#include "tray/TrayIcon.h"

#include "platform/TrayHost.h"
#include "services/ProgramTexts.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QMenu* menu, QObject* parent)
    : QObject(parent)
    , m_menu(menu)
{}

TrayIcon::~TrayIcon() = default;

void TrayIcon::add(const QIcon& icon)
{
    if (isPresent())
        return;
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(this);
        m_icon->setToolTip(ProgramTexts::TrayTip);
        const TrayHost::Kind host = TrayHost::kind();
        // A StatusNotifierItem host draws the menu itself from the exported one, and Windows
        // opens it on the right button's release. On an XEmbed tray Qt would open it on the
        // press, under the pointer, so that the release at once chose the entry it landed on;
        // there the menu waits for the release.
        const bool menuOnHostsRelease = host != TrayHost::Kind::XEmbed;
        if (menuOnHostsRelease)
            m_icon->setContextMenu(m_menu);
        // An XEmbed tray and Windows report a single click before the double-click, and that
        // click must not toggle anything; a StatusNotifierItem tray never reports a
        // double-click at all.
        const QSystemTrayIcon::ActivationReason restoring = host == TrayHost::Kind::StatusNotifier
                                                                ? QSystemTrayIcon::Trigger
                                                                : QSystemTrayIcon::DoubleClick;
        connect(m_icon, &QSystemTrayIcon::activated, this,
                [this, restoring, menuOnHostsRelease](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == restoring)
                        emit restoreRequested();
                    else if (reason == QSystemTrayIcon::Context && !menuOnHostsRelease)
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
