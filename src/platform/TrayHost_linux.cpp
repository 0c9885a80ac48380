#include "platform/TrayHost.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {
bool isStatusNotifierHostRegistered()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    const QDBusInterface host(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher, bus);
    return host.isValid() && host.property("IsStatusNotifierHostRegistered").toBool();
}

// An XEmbed tray owns the selection named for the screen.
bool isXEmbedTrayThere()
{
    // The offscreen platform answers for X11 too, with no connection.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    constexpr char Name[] = "_NET_SYSTEM_TRAY_S0";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof Name - 1, Name),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection,
                                      xcb_get_selection_owner(connection, atom->atom), nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}
} // namespace

// Qt serves the icon as a StatusNotifierItem when a host is registered with the watcher at the
// moment the first icon is made, and over XEmbed otherwise; this asks the same question.
TrayHost::Kind TrayHost::kind()
{
    return isStatusNotifierHostRegistered() ? Kind::StatusNotifier : Kind::XEmbed;
}

bool TrayHost::isThere()
{
    return isStatusNotifierHostRegistered() || isXEmbedTrayThere();
}
