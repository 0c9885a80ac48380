// Every way the window comes back, under the real window manager that OMENDAY_WINDOW_MANAGER
// names. Losing the window is a race between the program and the window manager that one trial
// rarely shows, so each path makes several round trips within one run of the program, and the
// window is closed as a person closes it: Alt+F4, through the window manager.
#include "e2e/support/DesktopSession.h"
#include "e2e/support/TrayWatcher.h"

#include <QTest>

namespace {
constexpr int WaitMs = 10000;
constexpr int Rounds = 5;
constexpr std::uint32_t NormalState = 1;
constexpr std::uint32_t IconicState = 3;

enum class Tray { XEmbed, StatusNotifier, None };
} // namespace

class RestorePaths : public QObject {
    Q_OBJECT

    QString m_manager = qEnvironmentVariable("OMENDAY_WINDOW_MANAGER", QStringLiteral("openbox"));
    std::unique_ptr<DesktopSession> m_desktop;
    QDBusConnection m_bus{QString()};
    std::unique_ptr<TrayWatcher> m_watcher;
    qint64 m_pid = 0;
    XWindow m_main = 0;
    XWindow m_cover = 0;

    XDisplay& x() { return m_desktop->x(); }

    // A desktop with the window manager, the tray of the kind asked for, another window to be
    // raised above, and the program started on it.
    bool startDesktop(Tray tray)
    {
        m_desktop = std::make_unique<DesktopSession>();
        if (!m_desktop->isReady() || !m_desktop->startWindowManager(m_manager))
            return false;
        if (tray == Tray::XEmbed && !m_desktop->startTrayHost())
            return false;
        if (tray == Tray::StatusNotifier) {
            if (!m_desktop->startSessionBus())
                return false;
            m_bus = QDBusConnection::connectToBus(m_desktop->sessionBusAddress(),
                                                  QStringLiteral("tray"));
            m_watcher = std::make_unique<TrayWatcher>();
            if (!m_watcher->serveOn(m_bus))
                return false;
        }
        m_cover = m_desktop->openAnotherWindow();
        m_pid = m_desktop->startProgram().processId();
        return QTest::qWaitFor(
            [this] { return (m_main = m_desktop->mainWindow(m_pid)) && isBack(false); }, WaitMs);
    }

    bool isBack(bool focused)
    {
        const QList<XWindow> stacking = x().clientStacking();
        return x().isViewable(m_main) && x().wmState(m_main).value_or(0) == NormalState &&
               !x().atomsIn(m_main, "_NET_WM_STATE").contains("_NET_WM_STATE_HIDDEN") &&
               stacking.indexOf(m_main) > stacking.indexOf(m_cover) &&
               (!focused || x().activeWindow() == m_main);
    }

    QString describe()
    {
        const QList<XWindow> stacking = x().clientStacking();
        return QStringLiteral("%1: viewable %2, WM_STATE %3, _NET_WM_STATE [%4], above the other "
                              "window %5, active %6")
            .arg(m_manager)
            .arg(x().isViewable(m_main))
            .arg(x().wmState(m_main).value_or(0))
            .arg(QString::fromLatin1(x().atomsIn(m_main, "_NET_WM_STATE").join(' ')))
            .arg(stacking.indexOf(m_main) > stacking.indexOf(m_cover))
            .arg(x().activeWindow() == m_main);
    }

    // Back, and still back a moment later: the window manager's late answer to a state change
    // is what has sent it away again.
    bool comesBack(bool focused)
    {
        return QTest::qWaitFor([&] { return isBack(focused); }, WaitMs) &&
               (QTest::qWait(400), isBack(focused));
    }

    bool closeToTray(Tray tray)
    {
        if (!m_desktop->closeWithKeyboard(m_main))
            return false;
        const bool gone = QTest::qWaitFor(
            [&] {
                switch (tray) {
                case Tray::XEmbed:
                    return m_desktop->isDocked(m_pid) && !x().isViewable(m_main);
                case Tray::StatusNotifier:
                    return !m_watcher->itemService().isEmpty() && !x().isViewable(m_main);
                case Tray::None:
                    return x().wmState(m_main).value_or(0) == IconicState;
                }
                return false;
            },
            WaitMs);
        // At a person's pace: Qt takes a lost focus for a deactivation only after a grace of
        // 400 ms, and a deactivation closes any menu opened before it.
        QTest::qWait(600);
        return gone;
    }

    QString mappedWindows()
    {
        QStringList windows;
        for (XWindow window : m_desktop->mappedWindows(m_pid))
            windows << QStringLiteral("%1 '%2' override %3")
                           .arg(window)
                           .arg(x().title(window))
                           .arg(x().isOverrideRedirect(window));
        return QStringLiteral("mapped: ") + windows.join(QStringLiteral(", "));
    }

    QPoint iconCentre()
    {
        const QRect icon = x().geometry(m_desktop->trayIcon(m_pid));
        return {icon.width() / 2, icon.height() / 2};
    }

    QRect frame() { return x().frameGeometry(m_main); }

    QString describeFrame()
    {
        const QRect frame = this->frame();
        return QStringLiteral("frame at %1,%2 %3x%4 on a %5x%6 screen")
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height())
            .arg(x().screenSize().width())
            .arg(x().screenSize().height());
    }

    bool isCentred()
    {
        const QRect frame = this->frame();
        const QSize screen = x().screenSize();
        return qAbs(frame.center().x() - screen.width() / 2) <= 1 &&
               qAbs(frame.center().y() - screen.height() / 2) <= 1;
    }

    enum class Way { ByTheUser, ByTheDisplayTime };

    // The user's ways back centre the window and may take the focus; the display time leaves the
    // window where it was, and the focus to the window manager's rules.
    void roundTrips(Tray tray, Way way, const std::function<void()>& bringBack)
    {
        QVERIFY2(startDesktop(tray), qPrintable(m_main ? describe() : m_manager));
        // The first show is centred once the window manager has framed the window; the place
        // the display time keeps is read only after that.
        QVERIFY2(QTest::qWaitFor([&] { return isCentred(); }, WaitMs),
                 qPrintable(QStringLiteral("first show, %1").arg(describeFrame())));
        for (int round = 1; round <= Rounds; ++round) {
            // Where the window was is where its own area was: on a busy machine metacity may
            // still change the frame around it (its theme loads late), and the window stays put.
            const QPoint place = x().geometry(m_main).topLeft();
            QVERIFY2(closeToTray(tray),
                     qPrintable(QStringLiteral("round %1 closing, %2").arg(round).arg(describe())));
            bringBack();
            QVERIFY2(comesBack(way == Way::ByTheUser),
                     qPrintable(QStringLiteral("round %1, %2").arg(round).arg(describe())));
            if (way == Way::ByTheUser)
                QVERIFY2(isCentred(), qPrintable(QStringLiteral("round %1, %2")
                                                     .arg(round)
                                                     .arg(describeFrame())));
            else
                QVERIFY2(x().geometry(m_main).topLeft() == place,
                         qPrintable(QStringLiteral("round %1: the window's area was at %2,%3, %4")
                                        .arg(round)
                                        .arg(place.x())
                                        .arg(place.y())
                                        .arg(describeFrame())));
        }
    }

    void atTheDisplayTime() { m_desktop->setDisplayTime(QTime::currentTime().addSecs(3)); }

private slots:
    void cleanup()
    {
        m_watcher.reset();
        // Also a connection that failed: its name would hand it out again to the next test.
        QDBusConnection::disconnectFromBus(m_bus.name());
        m_desktop.reset();
    }

    void aDoubleClickOnTheIconBringsItBackCentred()
    {
        roundTrips(Tray::XEmbed, Way::ByTheUser, [this] {
            QVERIFY(m_desktop->click(m_desktop->trayIcon(m_pid), iconCentre(), 1, 2));
        });
        QTRY_VERIFY_WITH_TIMEOUT(!m_desktop->isDocked(m_pid), WaitMs);
    }

    void showInTheTrayMenuBringsItBackCentred()
    {
        roundTrips(Tray::XEmbed, Way::ByTheUser, [this] {
            QVERIFY(m_desktop->click(m_desktop->trayIcon(m_pid), iconCentre(), 3));
            XWindow menu = 0;
            QVERIFY2(QTest::qWaitFor([&] { return (menu = m_desktop->popupMenu(m_pid)); }, WaitMs),
                     qPrintable(mappedWindows()));
            QTest::qWait(200); // the menu takes the pointer once it is drawn
            const QRect place = x().geometry(menu);
            QVERIFY(m_desktop->click(menu, QPoint(place.width() / 2, place.height() / 4), 1));
        });
        QTRY_VERIFY_WITH_TIMEOUT(!m_desktop->isDocked(m_pid), WaitMs);
    }

    void activatingTheStatusNotifierItemBringsItBackCentred()
    {
        roundTrips(Tray::StatusNotifier, Way::ByTheUser,
                   [this] { m_watcher->activateItem(m_bus); });
    }

    void theDisplayTimeBringsItBackFromTheTrayWhereItWas()
    {
        roundTrips(Tray::XEmbed, Way::ByTheDisplayTime, [this] { atTheDisplayTime(); });
        QVERIFY(m_desktop->isDocked(m_pid)); // popped up: the icon stays
    }

    void withoutATrayTheDisplayTimeBringsBackTheMinimisedWindow()
    {
        roundTrips(Tray::None, Way::ByTheDisplayTime, [this] { atTheDisplayTime(); });
    }
};

QTEST_GUILESS_MAIN(RestorePaths)
#include "tst_restorepaths.moc"
