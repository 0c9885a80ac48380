#include "tray/TrayIcon.h"

#include "platform/TrayHost.h"
#include "services/ProgramTexts.h"
#include "tray/TrayMenuAccessibility.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QMenu* menu, QObject* parent)
    : QObject(parent)
    , m_menu(menu)
{
    m_lingering.setSingleShot(true);
    connect(&m_lingering, &QTimer::timeout, this, [this] {
        if (!m_present && m_icon)
            m_icon->hide();
    });
    m_awaitingArea.setInterval(AreaLookMs);
    connect(&m_awaitingArea, &QTimer::timeout, this, &TrayIcon::lookForArea);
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
    m_lingering.stop();
    m_present = true;
    m_image = icon;
    if (m_icon || TrayHost::isThere()) {
        show();
    } else {
        // Made once the area is there, so that Qt serves the kind of tray that came.
        m_lookedSince.start();
        m_awaitingArea.start();
    }
}

void TrayIcon::lookForArea()
{
    const bool there = TrayHost::isThere();
    if (!there && m_lookedSince.elapsed() < AreaWaitMs)
        return;
    m_awaitingArea.stop();
    // Past the wait the icon is made all the same: Qt docks it in an XEmbed tray that comes
    // later. A removal stops the wait, so the icon is still wanted here.
    show();
    if (there)
        emit areaAppeared();
}

void TrayIcon::show()
{
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(this);
        m_icon->setToolTip(ProgramTexts::TrayTip);
        m_host = TrayHost::kind();
        // A StatusNotifierItem host draws the menu itself from the exported one, and Windows
        // opens it on the right button's release. On an XEmbed tray Qt would open it on the
        // press, under the pointer, so that the release at once chose the entry it landed on;
        // there the menu waits for the release.
        if (m_host != TrayHost::Kind::XEmbed)
            m_icon->setContextMenu(m_menu);
        connect(m_icon, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) { onActivated(reason); });
    }
    m_icon->setIcon(m_image);
    m_icon->show();
}

void TrayIcon::onActivated(int reason)
{
    // The rest of a double-click on an icon already on its way out: the window is back.
    if (!m_present)
        return;
    // An XEmbed tray and Windows report a single click before the double-click, and that click
    // must not toggle anything; a StatusNotifierItem tray never reports a double-click at all.
    const int restoring = m_host == TrayHost::Kind::StatusNotifier ? QSystemTrayIcon::Trigger
                                                                   : QSystemTrayIcon::DoubleClick;
    if (reason == restoring) {
        m_sinceActivation.start();
        emit restoreRequested();
    } else if (reason == QSystemTrayIcon::Context && m_host == TrayHost::Kind::XEmbed) {
        openMenuOnRelease();
    }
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
    if (!m_present)
        return;
    m_present = false;
    m_awaitingArea.stop();
    // A panel that takes the first click of a double-click for an activation would move what
    // sits beside the icon under the pointer at once, and the second click would land there (a
    // pager switching the workspace away from the window just brought back). The icon stays
    // for the rest of a double-click's time, deaf.
    const qint64 grace = m_sinceActivation.isValid()
                             ? QApplication::doubleClickInterval() - m_sinceActivation.elapsed()
                             : 0;
    if (grace > 0)
        m_lingering.start(int(grace));
    else if (m_icon)
        m_icon->hide();
}

bool TrayIcon::isPresent() const
{
    return m_present;
}

bool TrayIcon::isAreaAvailable()
{
    // Qt's own answer is asked for only with an area there: asked before, it would settle on the
    // kind of tray for good.
    return TrayHost::isThere() && QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayIcon::minimisedWindowComesBack()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
