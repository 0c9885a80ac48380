#include "e2e/support/RemoteDesktopInput.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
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

QDBusMessage RemoteDesktopInput::message(const QString& method, const QVariantList& arguments) const
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, m_session, SessionInterface, method);
    call.setArguments(arguments);
    return call;
}

bool RemoteDesktopInput::notify(const QString& method, const QVariantList& arguments)
{
    const bool done = succeeded(m_bus.call(message(method, arguments)));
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
    // The service stamps each press with the moment it takes it in, and a shell busy drawing
    // takes them in late: the clicks go out together, so that a busy shell cannot stretch them
    // apart beyond a double-click's time, as it never stretches a real mouse's.
    const int evdevButton = button == 3 ? RightButton : LeftButton;
    QList<QDBusPendingCall> clicks;
    for (; count > 0; --count) {
        for (bool pressed : {true, false})
            clicks << m_bus.asyncCall(
                message(QStringLiteral("NotifyPointerButton"), {evdevButton, pressed}));
    }
    bool done = true;
    for (QDBusPendingCall& click : clicks) {
        click.waitForFinished();
        done = succeeded(click.reply()) && done;
    }
    QTest::qWait(50);
    return done;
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
