// The real program in a Wayland session: weston with Xwayland, as a desktop starts it, and the
// program left to choose its platform. A notification area, where there is one, speaks
// StatusNotifierItem on the session bus: Wayland has no other.
#include "e2e/support/DesktopSession.h"
#include "e2e/support/TrayWatcher.h"

#include <QDBusConnection>
#include <QTest>
#include <QTime>

#include <csignal>

namespace {
constexpr int WaitMs = 10000;
constexpr std::uint32_t NormalState = 1;
const QString MainCaption = QStringLiteral("Zell Omenday v1.25");

// A display time far from now, so that only the one the test sets later comes.
QMap<QString, QString> settingsForLaterDisplay()
{
    const QTime later = QTime::currentTime().addSecs(6 * 3600);
    return {{QStringLiteral("Hour"), QString::number(later.hour())},
            {QStringLiteral("Minute"), QString::number(later.minute())},
            {QStringLiteral("Second"), QString::number(later.second())},
            {QStringLiteral("SelectedRuneGold"), QStringLiteral("True")}};
}

// The display second a few seconds from now, as the settings panel would store it.
QMap<QString, QString> displayIn(int seconds)
{
    const QTime at = QTime::currentTime().addSecs(seconds);
    return {{QStringLiteral("Hour"), QString::number(at.hour())},
            {QStringLiteral("Minute"), QString::number(at.minute())},
            {QStringLiteral("Second"), QString::number(at.second())}};
}

bool isUp(DesktopSession& desktop, XWindow main)
{
    return desktop.x().isViewable(main) && desktop.x().wmState(main).value_or(0) == NormalState &&
           desktop.weston().shownTitles().contains(MainCaption);
}

struct Started {
    QProcess* program = nullptr;
    XWindow main = 0; // 0 when the window never came up
};

// The program with its display time out of the way, once its window is up.
Started startUntilUp(DesktopSession& desktop)
{
    desktop.writeSettings(settingsForLaterDisplay());
    Started started{&desktop.startProgram()};
    const qint64 pid = started.program->processId();
    XWindow main = 0;
    if (QTest::qWaitFor([&] { return (main = desktop.mainWindow(pid)) && isUp(desktop, main); },
                        WaitMs))
        started.main = main;
    return started;
}

// weston with Xwayland, and a session bus on which the test plays the notification area.
struct TrayedDesktop {
    DesktopSession desktop{DesktopSession::Kind::Wayland};
    QDBusConnection bus{QString()};
    TrayWatcher watcher;

    bool start(bool withHost = true)
    {
        if (!desktop.isReady() || !desktop.startSessionBus())
            return false;
        bus =
            QDBusConnection::connectToBus(desktop.sessionBusAddress(), desktop.sessionBusAddress());
        return bus.isConnected() && (!withHost || watcher.serveOn(bus));
    }

    bool iconOnBus() { return watcher.isItemOnBus(bus); }

    // The desktop with its notification area, and the program on it with its window up; 0 when
    // either did not come up.
    XWindow startWithWindowUp() { return start() ? startUntilUp(desktop).main : 0; }

    // The close box, and the window gone into the tray: its icon on the bus, the window unmapped.
    bool closeIntoTray(XWindow main)
    {
        desktop.x().requestClose(main);
        return QTest::qWaitFor([&] { return iconOnBus() && !desktop.x().isViewable(main); },
                               WaitMs);
    }
};

} // namespace

class WaylandSession : public QObject {
    Q_OBJECT

private slots:
    void theProgramRunsThroughXwayland()
    {
        DesktopSession desktop(DesktopSession::Kind::Wayland);
        QVERIFY(desktop.isReady());
        QProcess& program = desktop.startProgram();
        const qint64 pid = program.processId();
        XWindow main = 0;
        QTRY_VERIFY_WITH_TIMEOUT((main = desktop.mainWindow(pid)) && isUp(desktop, main), WaitMs);
        QCOMPARE(desktop.weston().nativeTitlesOf(pid), QStringList());
    }

    void aPlatformTheUserChoseIsKeptAndEndsCleanly()
    {
        DesktopSession desktop(DesktopSession::Kind::Wayland);
        QVERIFY(desktop.isReady());
        desktop.choosePlatform(QStringLiteral("wayland"));
        QProcess& program = desktop.startProgram();
        const qint64 pid = program.processId();
        QTRY_COMPARE_WITH_TIMEOUT(desktop.weston().nativeTitlesOf(pid), QStringList{MainCaption},
                                  WaitMs);
        QCOMPARE(desktop.x().windowsOf(pid), QList<XWindow>());

        QCOMPARE(::kill(pid_t(pid), SIGTERM), 0);
        QVERIFY(program.waitForFinished(WaitMs));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!desktop.weston().shownTitles().contains(MainCaption));
    }

    // Natively a client cannot bring back a minimised window, only show a hidden one anew. With
    // no seat in the compositor nothing can press the close box, so the window goes to the tray
    // by the start-up switch.
    void aNativeChoiceStartsInTheTrayAndComesBack_data()
    {
        QTest::addColumn<bool>("trayHost");
        QTest::addColumn<bool>("byActivation"); // or by the timed display
        QTest::newRow("activation of the icon") << true << true;
        QTest::newRow("timed display") << true << false;
        // Minimised, it could never come back: it is hidden until the display time.
        QTest::newRow("timed display, no notification area") << false << false;
    }

    void aNativeChoiceStartsInTheTrayAndComesBack()
    {
        QFETCH(bool, trayHost);
        QFETCH(bool, byActivation);
        TrayedDesktop trayed;
        QVERIFY(trayed.start(trayHost));
        DesktopSession& desktop = trayed.desktop;
        QDBusConnection& bus = trayed.bus;
        TrayWatcher& watcher = trayed.watcher;
        desktop.choosePlatform(QStringLiteral("wayland"));
        QMap<QString, QString> settings = settingsForLaterDisplay();
        settings.insert(QStringLiteral("RunAtSysTray"), QStringLiteral("True"));
        desktop.writeSettings(settings);
        desktop.writeAutostartEntry();
        QProcess& program = desktop.startProgram({QStringLiteral("/STARTUP")});
        const qint64 pid = program.processId();

        if (trayHost)
            QTRY_VERIFY_WITH_TIMEOUT(watcher.isItemOnBus(bus), WaitMs);
        QTest::qWait(trayHost ? 500 : 3000);
        QCOMPARE(desktop.weston().nativeTitlesOf(pid), QStringList());
        QCOMPARE(program.state(), QProcess::Running);

        if (byActivation)
            watcher.activateItem(bus);
        else
            desktop.changeSettings(displayIn(3));

        QTRY_COMPARE_WITH_TIMEOUT(desktop.weston().nativeTitlesOf(pid), QStringList{MainCaption},
                                  WaitMs);
        QCOMPARE(desktop.x().windowsOf(pid), QList<XWindow>());
        if (byActivation)
            QTRY_VERIFY_WITH_TIMEOUT(!watcher.isItemOnBus(bus), WaitMs);
        else if (trayHost)
            QVERIFY(watcher.isItemOnBus(bus)); // popped up: the icon stays
    }

    void theTimedDisplayBringsTheWindowBackAfterTheCloseBox()
    {
        TrayedDesktop trayed;
        const XWindow main = trayed.startWithWindowUp();
        QVERIFY(main);
        DesktopSession& desktop = trayed.desktop;

        // A race shows in some trials only.
        for (int trial = 1; trial <= 3; ++trial) {
            QVERIFY(trayed.closeIntoTray(main));
            QTRY_VERIFY_WITH_TIMEOUT(!desktop.weston().shownTitles().contains(MainCaption), WaitMs);

            desktop.changeSettings(displayIn(3));

            QTRY_VERIFY2_WITH_TIMEOUT(isUp(desktop, main), qPrintable(QString::number(trial)),
                                      WaitMs);
            QVERIFY(trayed.iconOnBus()); // popped up: the icon stays
        }
    }

    void withoutANotificationAreaTheWindowStaysWithinReach()
    {
        DesktopSession desktop(DesktopSession::Kind::Wayland);
        QVERIFY(desktop.isReady());
        const Started started = startUntilUp(desktop);
        QVERIFY(started.main);
        QProcess& program = *started.program;
        const XWindow main = started.main;

        for (int trial = 1; trial <= 3; ++trial) {
            desktop.x().requestClose(main);
            // The close box asks for the taskbar. weston has none and keeps no minimised X
            // windows, so the window stays on screen; hidden, nothing could bring it back.
            QTest::qWait(500);
            QCOMPARE(program.state(), QProcess::Running);
            QVERIFY2(isUp(desktop, main), qPrintable(QString::number(trial)));
        }
    }

    void theIconAppearsAndItsActivationRestoresTheWindow()
    {
        TrayedDesktop trayed;
        const XWindow main = trayed.startWithWindowUp();
        QVERIFY(main);

        for (int trial = 1; trial <= 3; ++trial) {
            QVERIFY(trayed.closeIntoTray(main));
            QCOMPARE(trayed.watcher.menuLabels(trayed.bus),
                     (QStringList{QStringLiteral("Show"), QStringLiteral("Exit")}));

            trayed.watcher.activateItem(trayed.bus);

            QTRY_VERIFY2_WITH_TIMEOUT(isUp(trayed.desktop, main),
                                      qPrintable(QString::number(trial)), WaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(!trayed.iconOnBus(), WaitMs);
        }
    }

    void aTerminationSignalInTheTraySavesAndEndsQuietly()
    {
        TrayedDesktop trayed;
        QVERIFY(trayed.start());
        DesktopSession& desktop = trayed.desktop;
        QDBusConnection& bus = trayed.bus;
        TrayWatcher& watcher = trayed.watcher;
        QProcess& program = desktop.startProgram();
        const qint64 pid = program.processId();
        XWindow main = 0;
        QTRY_VERIFY_WITH_TIMEOUT((main = desktop.mainWindow(pid)) && isUp(desktop, main), WaitMs);
        desktop.x().requestClose(main);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.isItemOnBus(bus), WaitMs);
        // Hidden only once the program has heard from the watcher whether a host is there.
        QTRY_VERIFY_WITH_TIMEOUT(!desktop.x().isViewable(main), WaitMs);
        // The close box saves nothing: what is there below comes from the signal.
        QCOMPARE(desktop.setting(QStringLiteral("SystemTray")), QString());
        desktop.x().watchTopLevelMaps();

        QCOMPARE(::kill(pid_t(pid), SIGTERM), 0);

        // The watcher lives in this process and must keep answering while the program ends:
        // a call the program makes to it blocks until then.
        QTRY_COMPARE_WITH_TIMEOUT(program.state(), QProcess::NotRunning, WaitMs);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(desktop.setting(QStringLiteral("SystemTray")), QStringLiteral("False"));
        QVERIFY(desktop.x().takeTopLevelMaps().isEmpty()); // no exit screen
        QTRY_VERIFY_WITH_TIMEOUT(!watcher.isItemOnBus(bus), WaitMs);
    }
};

QTEST_GUILESS_MAIN(WaylandSession)
#include "tst_waylandsession.moc"
