// Whole desktops as people run them, with their own panels and session managers: the one that
// OMENDAY_DESKTOP names. Every way back is taken several times within one run, as a person does
// it (real clicks on the panel's icon, Alt+F4 through the window manager), and checked from
// outside the program, as the window manager and the panel see it.
#include "e2e/support/DesktopSession.h"
#include "support/ChildProcess.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QTest>

#include <functional>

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

struct Desktop {
    QString name;
    QString currentDesktop; // XDG_CURRENT_DESKTOP, as its login sets it
    Tray tray;
    QStringList logout; // its session manager's logout, where the tests log out and in again
};

const QList<Desktop> Desktops{
    {QStringLiteral("xfce"), QStringLiteral("XFCE"), Tray::StatusNotifier,
     {QStringLiteral("xfce4-session-logout"), QStringLiteral("--logout")}},
    {QStringLiteral("mate"), QStringLiteral("MATE"), Tray::StatusNotifier,
     {QStringLiteral("mate-session-save"), QStringLiteral("--logout")}},
    {QStringLiteral("lxde"), QStringLiteral("LXDE"), Tray::XEmbed, {}},
    {QStringLiteral("gnome"), QStringLiteral("GNOME"), Tray::None, {}},
    {QStringLiteral("gnome-appindicator"), QStringLiteral("GNOME"), Tray::StatusNotifier, {}},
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
            if (!m_desktop->startGnomeShell(m_kind.tray == Tray::StatusNotifier
                                                ? QStringList{AppIndicator}
                                                : QStringList()))
                return false;
            m_bus = QDBusConnection::connectToBus(m_desktop->sessionBusAddress(),
                                                  QStringLiteral("desktop"));
            return QTest::qWaitFor([this] { return isHostReady(); }, LoginMs);
        }
        if (m_kind.name == QLatin1String("xfce"))
            m_shell = m_desktop->startDesktop(QStringLiteral("startxfce4"));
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
        m_desktop = std::make_unique<DesktopSession>(isGnome() ? DesktopSession::Kind::Desktop
                                                               : DesktopSession::Kind::X11);
        if (!m_desktop->isReady())
            return false;
        if (isGnome())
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
            const auto icon = isGnome() ? std::nullopt : drawnIconCentre();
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

    // The top panel: the one that holds the status icons.
    XWindow panel()
    {
        for (XWindow client : x().clientStacking()) {
            if (x().atomsIn(client, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_DOCK") &&
                x().geometry(client).top() == 0)
                return client;
        }
        return 0;
    }

    // The panel draws a StatusNotifierItem itself, with no window of its own: the icon is where
    // its teal square is, the last place of an icon's size (the tray sits right of the task list;
    // a clock may sit right of the tray, and its lettering has teal fringes).
    std::optional<QPoint> drawnIconCentre()
    {
        const QList<QRect> teal = x().placesOfColour(panel(), [](int red, int green, int blue) {
            return green > red + 60 && blue > red + 60;
        });
        for (auto place = teal.crbegin(); place != teal.crend(); ++place) {
            if (place->width() >= 8 && place->height() >= 8)
                return place->center();
        }
        return std::nullopt;
    }

    bool closeToTray()
    {
        // Where the X server takes no input from outside (a Wayland compositor's Xwayland), the
        // close box's own message.
        if (isGnome())
            x().requestClose(m_main);
        else if (!m_desktop->closeWithKeyboard(m_main))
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
                return !registeredItems().isEmpty() && (isGnome() || drawnIconCentre().has_value());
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
        return centre && m_desktop->click(panel(), *centre, button, count);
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

    bool chooseShow()
    {
        x().watchTopLevelMaps();
        if (!clickIcon(3, 1))
            return false;
        XWindow menu = 0;
        if (!QTest::qWaitFor([&] { return (menu = openedMenu()); }, WaitMs))
            return false;
        QTest::qWait(300); // the menu takes the pointer once it is drawn
        const QRect place = x().geometry(menu);
        return m_desktop->click(menu, QPoint(place.width() / 2, place.height() / 4), 1);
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
        if (isGnome() && clicking.contains(path))
            QSKIP("the shell's own panel takes no input from here");
    }

    void aClickOnTheIconBringsItBack()
    {
        if (m_kind.tray == Tray::XEmbed)
            QSKIP("an XEmbed tray restores on a double-click only");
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
        m_desktop = std::make_unique<DesktopSession>();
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

    // What the shell's extension does on a click on the item.
    void activatingTheItemBringsItBack()
    {
        if (!isGnome() || m_kind.tray != Tray::StatusNotifier)
            QSKIP("clicked for real on this desktop");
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
