// Whole desktops as people run them, with their own panels and session managers: the one that
// OMENDAY_DESKTOP names. Every way back is taken several times within one run, as a person does
// it (real clicks on the panel's icon, Alt+F4 through the window manager), and checked from
// outside the program, as the window manager and the panel see it.
#include "e2e/support/DesktopSession.h"
#include "support/ChildProcess.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

#include <functional>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {
constexpr int WaitMs = 15000;
constexpr int LoginMs = 60000;
constexpr int Rounds = 5;
constexpr std::uint32_t NormalState = 1;
constexpr std::uint32_t IconicState = 3;
const QString Watcher = QStringLiteral("org.kde.StatusNotifierWatcher");

// Where the icon sits and how its menu is drawn differ: a panel of StatusNotifierItems draws
// both itself, an XEmbed tray holds the program's own icon window and the program draws the menu.
enum class Tray { StatusNotifier, XEmbed, None };

// How a person's clicks and keys are sent. On a Wayland desktop the program's windows are on its
// Xwayland, and input sent to Xwayland reaches neither the window manager nor the panel: it
// goes through the compositor.
enum class Input { X, Compositor };

struct Desktop {
    QString name;
    QString currentDesktop; // XDG_CURRENT_DESKTOP, as its login sets it
    Tray tray;
    QStringList logout = {}; // its session manager's logout, where the tests log out and in again
    Qt::Edge panelEdge = Qt::TopEdge; // where its panel of status icons sits
    Input input = Input::X;
};

const QStringList PlasmaLogout{
    QStringLiteral("dbus-send"),     QStringLiteral("--session"),
    QStringLiteral("--print-reply"), QStringLiteral("--dest=org.kde.ksmserver"),
    QStringLiteral("/KSMServer"),    QStringLiteral("org.kde.KSMServerInterface.logout"),
    QStringLiteral("int32:0"),       QStringLiteral("int32:0"),
    QStringLiteral("int32:0")};

const QList<Desktop> Desktops{
    {.name = QStringLiteral("xfce"),
     .currentDesktop = QStringLiteral("XFCE"),
     .tray = Tray::StatusNotifier,
     .logout = {QStringLiteral("xfce4-session-logout"), QStringLiteral("--logout")}},
    {.name = QStringLiteral("mate"),
     .currentDesktop = QStringLiteral("MATE"),
     .tray = Tray::StatusNotifier,
     .logout = {QStringLiteral("mate-session-save"), QStringLiteral("--logout")}},
    {.name = QStringLiteral("lxde"),
     .currentDesktop = QStringLiteral("LXDE"),
     .tray = Tray::XEmbed},
    {.name = QStringLiteral("gnome"),
     .currentDesktop = QStringLiteral("GNOME"),
     .tray = Tray::None,
     .input = Input::Compositor},
    {.name = QStringLiteral("gnome-appindicator"),
     .currentDesktop = QStringLiteral("GNOME"),
     .tray = Tray::StatusNotifier,
     .input = Input::Compositor},
    {.name = QStringLiteral("plasma-x11"),
     .currentDesktop = QStringLiteral("KDE"),
     .tray = Tray::StatusNotifier,
     .logout = PlasmaLogout,
     .panelEdge = Qt::BottomEdge},
    {.name = QStringLiteral("plasma-wayland"),
     .currentDesktop = QStringLiteral("KDE"),
     .tray = Tray::StatusNotifier,
     .logout = PlasmaLogout,
     .panelEdge = Qt::BottomEdge,
     .input = Input::Compositor},
};
const QString AppIndicator = QStringLiteral("ubuntu-appindicators@ubuntu.com");

bool isBesideTheWindow(const QList<QByteArray>& types)
{
    return types.contains("_NET_WM_WINDOW_TYPE_DOCK") ||
           types.contains("_NET_WM_WINDOW_TYPE_DESKTOP");
}
} // namespace

class DesktopsTest : public QObject {
    Q_OBJECT

    Desktop m_kind;
    std::unique_ptr<DesktopSession> m_desktop;
    QDBusConnection m_bus{QString()};
    QProcess* m_shell = nullptr;
    qint64 m_pid = 0;
    XWindow m_main = 0;
    XWindow m_cover = 0;

    XDisplay& x() { return m_desktop->x(); }

    bool isGnome() const { return m_kind.currentDesktop == QLatin1String("GNOME"); }
    bool isWayland() const { return m_kind.input != Input::X; }
    DesktopSession::Kind sessionKind() const
    {
        return isWayland() ? DesktopSession::Kind::Desktop : DesktopSession::Kind::X11;
    }

    bool isHostReady()
    {
        if (m_kind.tray == Tray::None)
            return true;
        if (m_kind.tray == Tray::XEmbed)
            return x().selectionOwner("_NET_SYSTEM_TRAY_S0") != 0;
        QDBusInterface watcher(Watcher, QStringLiteral("/StatusNotifierWatcher"), Watcher, m_bus);
        return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
    }

    QStringList registeredItems()
    {
        QDBusInterface watcher(Watcher, QStringLiteral("/StatusNotifierWatcher"), Watcher, m_bus);
        return watcher.property("RegisteredStatusNotifierItems").toStringList();
    }

    // The desktop as its login starts it, up to its tray.
    bool login()
    {
        if (isGnome()) {
            // No banners: one shown over the work area would be taken for the icon's menu.
            if (!m_desktop->startSessionBus() ||
                !m_desktop->setDesktopSetting(QStringLiteral("org.gnome.desktop.notifications"),
                                              QStringLiteral("show-banners"),
                                              QStringLiteral("false")) ||
                !m_desktop->startGnomeShell(m_kind.tray == Tray::StatusNotifier
                                                ? QStringList{AppIndicator}
                                                : QStringList()))
                return false;
            m_bus = QDBusConnection::connectToBus(m_desktop->sessionBusAddress(),
                                                  QStringLiteral("desktop"));
            return m_bus.registerService(QStringLiteral("org.gnome.Screenshot")) &&
                   QTest::qWaitFor([this] { return isHostReady() && !screenPicture().isNull(); },
                                   LoginMs);
        }
        const bool isPlasma = m_kind.currentDesktop == QLatin1String("KDE");
        // Its login started by hand, as a display manager does, not as a service of the system's
        // service manager. No tooltips: one shown over the icon would be taken for its menu.
        if (isPlasma &&
            !(m_desktop->writeConfigFile(QStringLiteral("startkderc"),
                                         QStringLiteral("[General]\nsystemdBoot=false\n")) &&
              m_desktop->writeConfigFile(QStringLiteral("plasmarc"),
                                         QStringLiteral("[PlasmaToolTips]\nDelay=-1\n"))))
            return false;
        if (m_kind.name == QLatin1String("plasma-wayland")) {
            m_shell = m_desktop->startPlasmaWayland();
            m_bus = QDBusConnection::connectToBus(m_desktop->sessionBusAddress(),
                                                  QStringLiteral("desktop"));
            if (m_shell && !QTest::qWaitFor([this] { return isHostReady(); }, LoginMs))
                qWarning("No tray host on the bus");
            return m_shell && isHostReady();
        }
        if (!m_desktop->takeKeyboard())
            return false;
        if (m_kind.name == QLatin1String("xfce"))
            m_shell = m_desktop->startDesktop(QStringLiteral("startxfce4"));
        else if (m_kind.name == QLatin1String("plasma-x11"))
            m_shell = m_desktop->startDesktop(QStringLiteral("startplasma-x11"));
        else if (m_kind.name == QLatin1String("mate"))
            // Its own window manager and panel; the session would wait for its file manager,
            // which is not installed here.
            m_shell = m_desktop->setDesktopSetting(QStringLiteral("org.mate.session"),
                                                   QStringLiteral("required-components-list"),
                                                   QStringLiteral("['windowmanager', 'panel']"))
                          ? m_desktop->startDesktop(QStringLiteral("mate-session"))
                          : nullptr;
        else if (m_desktop->startWindowManager(QStringLiteral("openbox")))
            m_shell = m_desktop->startDesktop(QStringLiteral("lxpanel"));
        if (!m_shell)
            return false;
        if (m_kind.tray == Tray::XEmbed)
            m_desktop->setTrayHost(m_shell);
        return QTest::qWaitFor(
            [this] {
                return x().hasProperty(x().root(), "_NET_SUPPORTING_WM_CHECK") && isHostReady();
            },
            LoginMs);
    }

    bool startDesktop()
    {
        m_desktop = std::make_unique<DesktopSession>(sessionKind());
        if (!m_desktop->isReady())
            return false;
        if (isWayland())
            return login();
        if (!m_desktop->startSessionBus())
            return false;
        m_desktop->setVariable(QStringLiteral("XDG_CURRENT_DESKTOP"), m_kind.currentDesktop);
        m_bus = QDBusConnection::connectToBus(m_desktop->sessionBusAddress(),
                                              QStringLiteral("desktop"));
        return m_bus.isConnected() && login();
    }

    bool startProgram()
    {
        m_cover = m_desktop->openAnotherWindow();
        m_pid = m_desktop->startProgram().processId();
        return QTest::qWaitFor(
            [this] { return (m_main = m_desktop->mainWindow(m_pid)) && isBack(false); }, WaitMs);
    }

    // Shown, normal, above everything but the desktop's own panels, on the workspace the user
    // is on; and, where the user asked for it, active.
    bool isBack(bool focused)
    {
        const QList<XWindow> stacking = x().clientStacking();
        const int at = stacking.indexOf(m_main);
        for (int above = at + 1; above < stacking.size(); ++above) {
            if (!isBesideTheWindow(x().atomsIn(stacking[above], "_NET_WM_WINDOW_TYPE")))
                return false;
        }
        const auto workspace = x().cardinal(x().root(), "_NET_CURRENT_DESKTOP");
        return at >= 0 && x().isViewable(m_main) &&
               x().wmState(m_main).value_or(0) == NormalState &&
               !x().atomsIn(m_main, "_NET_WM_STATE").contains("_NET_WM_STATE_HIDDEN") &&
               workspace.value_or(0) == 0 &&
               x().cardinal(m_main, "_NET_WM_DESKTOP").value_or(0) == workspace.value_or(0) &&
               (!focused || x().activeWindow() == m_main);
    }

    QString describe()
    {
        const QList<XWindow> stacking = x().clientStacking();
        QString tray;
        if (m_kind.tray == Tray::StatusNotifier) {
            const auto icon = drawnIconCentre();
            tray = QStringLiteral(", items [%1], icon drawn %2")
                       .arg(registeredItems().join(QLatin1Char(' ')))
                       .arg(icon ? QStringLiteral("at %1,%2").arg(icon->x()).arg(icon->y())
                                 : QStringLiteral("nowhere"));
        }
        return QStringLiteral("%1: viewable %2, WM_STATE %3, _NET_WM_STATE [%4], workspace %5 "
                              "(the window's %6), clients above it %7, active %8%9")
            .arg(m_kind.name)
            .arg(x().isViewable(m_main))
            .arg(x().wmState(m_main).value_or(0))
            .arg(QString::fromLatin1(x().atomsIn(m_main, "_NET_WM_STATE").join(' ')))
            .arg(x().cardinal(x().root(), "_NET_CURRENT_DESKTOP").value_or(0))
            .arg(x().cardinal(m_main, "_NET_WM_DESKTOP").value_or(0))
            .arg(stacking.size() - 1 - stacking.indexOf(m_main))
            .arg(x().activeWindow() == m_main)
            .arg(tray);
    }

    // Back, and still back a moment later: a late answer of the window manager or a second
    // click is what has sent it away again.
    bool comesBack(bool focused)
    {
        return QTest::qWaitFor([&] { return isBack(focused); }, WaitMs) &&
               (QTest::qWait(1000), isBack(focused));
    }

    // The screen as the compositor draws it, where the panel and its menus are none of
    // Xwayland's windows.
    QImage screenPicture() { return isGnome() ? shellScreenPicture() : kwinScreenPicture(); }

    // GNOME Shell gives pictures of the screen only to a few programs of its own, known by their
    // names on the bus: the test's connection takes one of them at the login.
    QImage shellScreenPicture()
    {
        const QString file = m_desktop->environment().value(QStringLiteral("XDG_RUNTIME_DIR")) +
                             QStringLiteral("/screen.png");
        QDBusInterface shots(QStringLiteral("org.gnome.Shell.Screenshot"),
                             QStringLiteral("/org/gnome/Shell/Screenshot"),
                             QStringLiteral("org.gnome.Shell.Screenshot"), m_bus);
        const QDBusMessage reply = shots.call(QStringLiteral("Screenshot"), false, false, file);
        const QImage picture =
            reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool()
                ? QImage(file)
                : QImage();
        QFile::remove(file);
        return picture.convertToFormat(QImage::Format_RGB32);
    }

    QImage kwinScreenPicture()
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return {};
        QDBusInterface shots(QStringLiteral("org.kde.KWin"),
                             QStringLiteral("/org/kde/KWin/ScreenShot2"),
                             QStringLiteral("org.kde.KWin.ScreenShot2"), m_bus);
        QDBusPendingReply<QVariantMap> reply =
            shots.asyncCall(QStringLiteral("CaptureWorkspace"), QVariantMap(),
                            QVariant::fromValue(QDBusUnixFileDescriptor(ends[1])));
        ::close(ends[1]);
        // The pending call keeps a copy of the pipe's end: the picture ends at its size, not
        // when the pipe closes.
        reply.waitForFinished();
        const QVariantMap said = reply.value();
        const int width = said.value(QStringLiteral("width")).toInt();
        const int height = said.value(QStringLiteral("height")).toInt();
        const int stride = said.value(QStringLiteral("stride")).toInt();
        const qsizetype size = qsizetype(stride) * height;
        QByteArray pixels;
        while (!reply.isError() && width > 0 && stride >= 4 * width && pixels.size() < size) {
            pollfd ready{ends[0], POLLIN, 0};
            char chunk[65536];
            const ssize_t got =
                ::poll(&ready, 1, WaitMs) == 1 ? ::read(ends[0], chunk, sizeof chunk) : -1;
            if (got <= 0)
                break;
            pixels.append(chunk, got);
        }
        ::close(ends[0]);
        if (pixels.size() < size || size == 0)
            return {};
        return QImage(reinterpret_cast<const uchar*>(pixels.constData()), width, height, stride,
                      QImage::Format(said.value(QStringLiteral("format")).toInt()))
            .convertToFormat(QImage::Format_RGB32);
    }

    // The panel that holds the status icons, as it shows now, and where on the screen it is.
    // On Wayland it is what the compositor draws outside the work area.
    QImage panelPicture(QPoint& origin)
    {
        const int screenHeight = x().screenSize().height();
        if (isWayland()) {
            const QList<std::uint32_t> work = x().values32(x().root(), "_NET_WORKAREA");
            const QImage screen = screenPicture();
            if (work.size() < 4 || screen.isNull())
                return {};
            const int top = int(work[1]);
            const int bottom = int(work[1] + work[3]);
            const QRect place = m_kind.panelEdge == Qt::TopEdge
                                    ? QRect(0, 0, screen.width(), top)
                                    : QRect(0, bottom, screen.width(), screenHeight - bottom);
            origin = place.topLeft();
            return screen.copy(place);
        }
        for (XWindow client : x().clientStacking()) {
            const QRect place = x().geometry(client);
            if (x().atomsIn(client, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_DOCK") &&
                (m_kind.panelEdge == Qt::TopEdge ? place.top() == 0
                                                 : place.bottom() == screenHeight - 1)) {
                origin = place.topLeft();
                return x().picture(client);
            }
        }
        return {};
    }

    // The panel draws a StatusNotifierItem itself, with no window of its own: the icon is where
    // its teal square is, the last place of an icon's size (the tray sits right of the task list;
    // a clock may sit right of the tray, and its lettering has teal fringes). On the screen.
    std::optional<QPoint> drawnIconCentre()
    {
        QPoint origin;
        const QList<QRect> teal =
            placesOfColour(panelPicture(origin), [](int red, int green, int blue) {
                return green > red + 60 && blue > red + 60;
            });
        for (auto place = teal.crbegin(); place != teal.crend(); ++place) {
            if (place->width() >= 8 && place->height() >= 8)
                return origin + place->center();
        }
        return std::nullopt;
    }

    bool closeToTray()
    {
        if (!m_desktop->closeWithKeyboard(m_main))
            return false;
        const bool gone = QTest::qWaitFor(
            [&] {
                if (m_kind.tray == Tray::None)
                    return x().wmState(m_main).value_or(0) == IconicState &&
                           x().atomsIn(m_main, "_NET_WM_STATE").contains("_NET_WM_STATE_HIDDEN");
                if (x().isViewable(m_main))
                    return false;
                if (m_kind.tray == Tray::XEmbed)
                    return m_desktop->isDocked(m_pid);
                return !registeredItems().isEmpty() && drawnIconCentre().has_value();
            },
            WaitMs);
        QTest::qWait(600); // a person's pace
        return gone;
    }

    // Clicks on the icon where the panel shows it.
    bool clickIcon(int button, int count)
    {
        if (m_kind.tray == Tray::XEmbed) {
            const XWindow icon = m_desktop->trayIcon(m_pid);
            const QRect place = x().geometry(icon);
            return m_desktop->click(icon, QPoint(place.width() / 2, place.height() / 2), button,
                                    count);
        }
        const auto centre = drawnIconCentre();
        return centre && m_desktop->click(x().root(), *centre, button, count);
    }

    // The icon's menu, whoever draws it: a popup mapped on the screen since the click (a toolkit
    // maps small helpers of its own off the screen).
    XWindow openedMenu()
    {
        const QRect screen(QPoint(0, 0), x().screenSize());
        for (XWindow window : x().takeTopLevelMaps()) {
            const QRect place = x().geometry(window);
            if (x().isViewable(window) && x().isOverrideRedirect(window) &&
                screen.contains(place) && place.height() >= 30 &&
                !x().atomsIn(window, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_TOOLTIP"))
                return window;
        }
        return 0;
    }

    // On Wayland, the icon's menu is what shows above the panel since the click.
    std::optional<QRect> menuDrawnSince(const QImage& before)
    {
        const QImage now = screenPicture();
        if (now.size() != before.size())
            return std::nullopt;
        const auto work = x().values32(x().root(), "_NET_WORKAREA");
        QRect changed;
        for (int y = int(work.value(1)); y < int(work.value(1) + work.value(3)); ++y) {
            const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
            const auto* is = reinterpret_cast<const QRgb*>(now.constScanLine(y));
            for (int x = 0; x < now.width(); ++x) {
                if (was[x] != is[x])
                    changed |= QRect(x, y, 1, 1);
            }
        }
        if (changed.height() < 30)
            return std::nullopt;
        return changed;
    }

    // Where a menu is once it has all its items: the same in two looks a moment apart (a panel
    // may show a menu before its items have come over the bus).
    static std::optional<QRect> settledPlace(const std::function<std::optional<QRect>()>& look)
    {
        std::optional<QRect> place = look();
        const QDeadlineTimer deadline(WaitMs);
        while (place && !deadline.hasExpired()) {
            QTest::qWait(300);
            const std::optional<QRect> again = look();
            if (again == place)
                return place;
            place = again;
        }
        return std::nullopt;
    }

    bool chooseShow()
    {
        std::optional<QRect> menu;
        if (m_kind.input == Input::Compositor) {
            const QImage before = screenPicture();
            if (before.isNull() || !clickIcon(3, 1) ||
                !QTest::qWaitFor([&] { return menuDrawnSince(before).has_value(); }, WaitMs))
                return false;
            menu = settledPlace([&] { return menuDrawnSince(before); });
        } else {
            x().watchTopLevelMaps();
            XWindow window = 0;
            if (!clickIcon(3, 1) ||
                !QTest::qWaitFor([&] { return (window = openedMenu()); }, WaitMs))
                return false;
            menu = settledPlace([&]() -> std::optional<QRect> { return x().geometry(window); });
        }
        // The first item, "Show".
        return menu &&
               m_desktop->click(x().root(),
                                QPoint(menu->center().x(), menu->top() + menu->height() / 4), 1);
    }

    void roundTrips(bool byTheUser, const std::function<bool()>& bringBack)
    {
        QVERIFY2(startDesktop(), qPrintable(m_kind.name + QStringLiteral(" did not start")));
        QVERIFY2(startProgram(), qPrintable(m_main ? describe() : m_kind.name));
        for (int round = 1; round <= Rounds; ++round) {
            QVERIFY2(closeToTray(),
                     qPrintable(QStringLiteral("round %1 closing, %2").arg(round).arg(describe())));
            QVERIFY2(bringBack(), qPrintable(QStringLiteral("round %1: no click").arg(round)));
            QVERIFY2(comesBack(byTheUser),
                     qPrintable(QStringLiteral("round %1, %2").arg(round).arg(describe())));
        }
    }

    // Every mapped window of every copy of the program.
    QList<XWindow> programWindows()
    {
        QList<XWindow> windows;
        for (qint64 copy : m_desktop->runningCopies())
            windows << m_desktop->mappedWindows(copy);
        return windows;
    }

    // What the login entry asks for: one copy, and with "Start at system tray" on its icon in the
    // panel and nothing else of it on screen (no window, no box saying that it is already
    // running), though the program may start before the panel.
    bool isOneCopyInTheTray()
    {
        return m_desktop->runningCopies().size() == 1 && programWindows().isEmpty() &&
               registeredItems().size() == 1;
    }

    QString describeCopies()
    {
        QStringList states;
        for (qint64 copy : m_desktop->runningCopies())
            states << QString::number(x().wmState(m_desktop->mainWindow(copy)).value_or(0));
        return QStringLiteral("%1 copies, items [%2], %3 windows of theirs mapped, main windows' "
                              "WM_STATE [%4]")
            .arg(m_desktop->runningCopies().size())
            .arg(registeredItems().join(QLatin1Char(' ')))
            .arg(programWindows().size())
            .arg(states.join(QLatin1Char(' ')));
    }

private slots:
    void initTestCase()
    {
        const QString name = qEnvironmentVariable("OMENDAY_DESKTOP", QStringLiteral("xfce"));
        for (const Desktop& desktop : Desktops) {
            if (desktop.name == name)
                m_kind = desktop;
        }
        QVERIFY2(!m_kind.name.isEmpty(), qPrintable(QStringLiteral("no desktop ") + name));
    }

    void cleanup()
    {
        // Also a connection that failed: its name would hand it out again to the next test.
        QDBusConnection::disconnectFromBus(m_bus.name());
        m_desktop.reset();
        m_shell = nullptr;
    }

    void init()
    {
        const QString path = QString::fromLatin1(QTest::currentTestFunction());
        const QStringList clicking{
            QStringLiteral("aClickOnTheIconBringsItBack"),
            QStringLiteral("aDoubleClickOnTheIconBringsItBackAndLeavesItThere"),
            QStringLiteral("showInTheIconsMenuBringsItBack")};
        if (m_kind.tray == Tray::None && clicking.contains(path))
            QSKIP("no tray");
    }

    void aClickOnTheIconBringsItBack()
    {
        if (m_kind.tray == Tray::XEmbed)
            QSKIP("an XEmbed tray restores on a double-click only");
        if (isGnome())
            QSKIP("GNOME Shell's extension opens the icon's menu on a click");
        roundTrips(true, [this] { return clickIcon(1, 1); });
    }

    void aDoubleClickOnTheIconBringsItBackAndLeavesItThere()
    {
        roundTrips(true, [this] { return clickIcon(1, 2); });
    }

    void showInTheIconsMenuBringsItBack()
    {
        roundTrips(true, [this] { return chooseShow(); });
    }

    // A session manager may save the session at the logout (Xfce's "Save session for future
    // logins" is on by default); the next login must still start the program through its entry
    // alone.
    void eachLoginStartsOneCopyInTheTray()
    {
        if (m_kind.logout.isEmpty())
            QSKIP("no session manager");
        m_desktop = std::make_unique<DesktopSession>(sessionKind());
        QVERIFY(m_desktop->isReady() && m_desktop->startSessionBus());
        m_desktop->setVariable(QStringLiteral("XDG_CURRENT_DESKTOP"), m_kind.currentDesktop);
        m_bus = QDBusConnection::connectToBus(m_desktop->sessionBusAddress(),
                                              QStringLiteral("desktop"));
        m_desktop->writeSettings({{QStringLiteral("AutorunStartUp"), QStringLiteral("True")},
                                  {QStringLiteral("RunAtSysTray"), QStringLiteral("True")},
                                  {QStringLiteral("SystemTray"), QStringLiteral("True")},
                                  {QStringLiteral("Hour"), QStringLiteral("7")},
                                  {QStringLiteral("Minute"), QStringLiteral("0")},
                                  {QStringLiteral("Second"), QStringLiteral("0")},
                                  {QStringLiteral("Card"), QStringLiteral("5")},
                                  {QStringLiteral("SelectedRuneGold"), QStringLiteral("True")}});
        m_desktop->writeAutostartEntry();
        for (int round = 1; round <= Rounds; ++round) {
            QVERIFY2(login(), qPrintable(QStringLiteral("login %1").arg(round)));
            // A restored copy and the entry's copy start within moments of each other.
            QVERIFY2(QTest::qWaitFor([this] { return isOneCopyInTheTray(); }, LoginMs),
                     qPrintable(QStringLiteral("login %1: %2").arg(round).arg(describeCopies())));
            QTest::qWait(5000);
            QVERIFY2(
                isOneCopyInTheTray(),
                qPrintable(QStringLiteral("login %1, later: %2").arg(round).arg(describeCopies())));

            QProcess logout;
            logout.setProcessEnvironment(m_desktop->environment());
            logout.start(m_kind.logout.first(), m_kind.logout.mid(1));
            // Xfce's tool returns once the session manager has saved the session, which on a
            // busy machine takes its time.
            QVERIFY(logout.waitForFinished(LoginMs));
            QVERIFY2(waitForEnd(*m_shell, LoginMs), "the session did not end");
            QVERIFY2(
                QTest::qWaitFor([this] { return m_desktop->runningCopies().isEmpty(); }, WaitMs),
                qPrintable(QStringLiteral("logout %1: %2").arg(round).arg(describeCopies())));
            m_desktop->endDesktop(*m_shell); // what the session left behind
        }
    }

    // What GNOME Shell's extension does on a click on the item, here with no click of the
    // user's.
    void activatingTheItemBringsItBack()
    {
        if (!isGnome() || m_kind.tray != Tray::StatusNotifier)
            QSKIP("no activation without a click on this desktop");
        // Called from here, the activation carries no click of the user's, and the shell gives
        // no focus for it: the window must come back shown and on top.
        roundTrips(false, [this] {
            // The shell's watcher lists an item as its bus name, "@", its object path.
            const QString item = registeredItems().value(0);
            const qsizetype slash = item.indexOf(QLatin1Char('/'));
            QString service = slash < 0 ? item : item.left(slash);
            if (service.endsWith(QLatin1Char('@')))
                service.chop(1);
            QDBusMessage activate = QDBusMessage::createMethodCall(
                service, slash < 0 ? QStringLiteral("/StatusNotifierItem") : item.mid(slash),
                QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
            activate << 0 << 0;
            return m_bus.send(activate);
        });
    }

    void theDisplayTimeBringsItBack()
    {
        roundTrips(false, [this] {
            m_desktop->setDisplayTime(QTime::currentTime().addSecs(3));
            return true;
        });
    }
};

QTEST_GUILESS_MAIN(DesktopsTest)
#include "tst_desktops.moc"
