#include "e2e/support/RemoteDesktopInput.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QTest>

namespace {
const QString Service = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString SessionInterface = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");
const QString ConnectionName = QStringLiteral("remote-desktop-input");
// evdev's buttons
constexpr int LeftButton = 0x110;
constexpr int RightButton = 0x111;
// Further than any screen: the pointer stops at the screen's edge.
constexpr double Far = 100000;

bool succeeded(const QDBusMessage& reply)
{
    if (reply.type() == QDBusMessage::ErrorMessage) {
        qWarning("%s: %s", qPrintable(reply.errorName()), qPrintable(reply.errorMessage()));
        return false;
    }
    return true;
}
} // namespace

RemoteDesktopInput::RemoteDesktopInput(const QString& busAddress, QSize screen)
    : m_bus(QDBusConnection::connectToBus(busAddress, ConnectionName))
    , m_screen(screen)
{
    const QDBusReply<QDBusObjectPath> created = m_bus.call(
        QDBusMessage::createMethodCall(Service, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                                       Service, QStringLiteral("CreateSession")));
    if (!created.isValid()) {
        qWarning("No remote desktop session: %s", qPrintable(created.error().message()));
        return;
    }
    m_session = created.value().path();
    if (!notify(QStringLiteral("Start"), {}))
        m_session.clear();
}

RemoteDesktopInput::~RemoteDesktopInput()
{
    if (isReady())
        notify(QStringLiteral("Stop"), {});
    QDBusConnection::disconnectFromBus(ConnectionName);
}

bool RemoteDesktopInput::notify(const QString& method, const QVariantList& arguments)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, m_session, SessionInterface, method);
    call.setArguments(arguments);
    const bool done = succeeded(m_bus.call(call));
    QTest::qWait(50); // a person's pace
    return done;
}

bool RemoteDesktopInput::click(QPoint at, int button, int count)
{
    // The service moves the pointer only by steps: from a corner to the place, the last step
    // from a little away, as a hand comes onto what it clicks. The bottom right corner: the top
    // left one opens the shell's overview.
    const auto move = [this](double dx, double dy) {
        return notify(QStringLiteral("NotifyPointerMotionRelative"), {dx, dy});
    };
    const QPoint corner(m_screen.width() - 1, m_screen.height() - 1);
    if (!isReady() || !move(Far, Far) || !move(at.x() - corner.x() + 8, at.y() - corner.y() + 8) ||
        !move(-8, -8))
        return false;
    const int evdevButton = button == 3 ? RightButton : LeftButton;
    for (; count > 0; --count) {
        if (!notify(QStringLiteral("NotifyPointerButton"), {evdevButton, true}) ||
            !notify(QStringLiteral("NotifyPointerButton"), {evdevButton, false}))
            return false;
    }
    return true;
}

bool RemoteDesktopInput::keys(const QList<quint32>& codes)
{
    if (!isReady())
        return false;
    for (quint32 code : codes) {
        if (!notify(QStringLiteral("NotifyKeyboardKeycode"), {code, true}))
            return false;
    }
    for (auto code = codes.crbegin(); code != codes.crend(); ++code) {
        if (!notify(QStringLiteral("NotifyKeyboardKeycode"), {*code, false}))
            return false;
    }
    return true;
}
