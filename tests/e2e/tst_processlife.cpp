// How the real program process starts and ends: termination signals, a second copy, and the
// start-up switch written into the start-at-login entry.
#include "e2e/support/DesktopSession.h"

#include <QFile>
#include <QTest>

#include <csignal>

namespace {
constexpr int WaitMs = 10000;
const QString MainCaption = QStringLiteral("Zell Omenday v1.25");

// Returns an empty array when the file can't be opened, so a missing settings file compares equal
// to an empty one.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps those of the given windows whose owning process is pid, in the order given; used to narrow
// the maps recorded by watchTopLevelMaps down to the program's own.
QList<XWindow> windowsOfPid(XDisplay& x, const QList<XWindow>& windows, qint64 pid)
{
    QList<XWindow> owned;
    for (XWindow window : windows) {
        if (x.pidOf(window) == pid)
            owned.append(window);
    }
    return owned;
}
} // namespace

class ProcessLife : public QObject {
    Q_OBJECT

private slots:
    // Each row runs the test below once with that signal, so all three must lead to the same saved
    // settings and quiet exit.
    void aTerminationSignalSavesThePanelAndEndsQuietly_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void aTerminationSignalSavesThePanelAndEndsQuietly()
    {
        QFETCH(int, signal);
        DesktopSession desktop;
        QVERIFY(desktop.isReady());
        // With a tray host running, the close request below docks the program instead of ending
        // it, which the wait for isDocked then proves.
        QVERIFY(desktop.startTrayHost());
        QProcess& program = desktop.startProgram();
        const qint64 pid = program.processId();
        XWindow main = 0;
        QTRY_VERIFY_WITH_TIMEOUT((main = desktop.mainWindow(pid)) && desktop.x().isViewable(main),
                                 WaitMs);

        // A first start opens on the settings panel: pick "Ice Rune" there. Its place in twips
        // (fraSettings, Frame1, optIce) below the menu bar, plus a few pixels into the button.
        const int menuBar = desktop.x().geometry(main).height() - 458;
        // Worked with integer division: x = 3420 / 15 = 228, plus 7 gives 235; y = menuBar + 2940
        // / 15 = menuBar + 196, plus 8 gives menuBar + 204.
        const QPoint ice =
            QPoint((60 + 3120 + 240) / 15, menuBar + (600 + 1740 + 600) / 15) + QPoint(7, 8);
        QVERIFY(desktop.click(main, ice, 1));
        // The close box saves nothing, so what is saved below comes from the signal alone.
        desktop.x().requestClose(main);
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isDocked(pid), WaitMs);
        // Checked before the signal, so a later "True" can only have been written while handling
        // the signal.
        QVERIFY(desktop.setting(QStringLiteral("SelectedRuneIce")) != QStringLiteral("True"));
        // Recording starts here, so the later takeTopLevelMaps sees any window the program maps
        // while it ends.
        desktop.x().watchTopLevelMaps();

        // kill returns 0 once the signal is sent; the cast narrows the qint64 that QProcess
        // reports to the pid_t kill takes.
        QCOMPARE(::kill(pid_t(pid), signal), 0);

        QVERIFY(program.waitForFinished(WaitMs));
        // A normal exit with code 0 means the process handled the signal and returned, rather than
        // being ended by the signal itself.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(desktop.setting(QStringLiteral("SelectedRuneIce")), QStringLiteral("True"));
        QCOMPARE(desktop.setting(QStringLiteral("SelectedRuneGold")), QStringLiteral("False"));
        QCOMPARE(desktop.setting(QStringLiteral("AutorunStartUp")), QStringLiteral("False"));
        QCOMPARE(desktop.setting(QStringLiteral("SystemTray")), QStringLiteral("False"));
        QVERIFY(desktop.x().takeTopLevelMaps().isEmpty()); // no exit screen, not even briefly
        QVERIFY(desktop.trayIcon(pid) == 0);
    }

    void aSecondCopyTellsItIsRunningAndLeavesTheFirstAlone()
    {
        DesktopSession desktop;
        QVERIFY(desktop.isReady());
        QProcess& first = desktop.startProgram();
        XWindow main = 0;
        QTRY_VERIFY_WITH_TIMEOUT(
            (main = desktop.mainWindow(first.processId())) && desktop.x().isViewable(main), WaitMs);
        // Waits for the first copy's settings file so the snapshot below holds what that copy
        // wrote, not an empty array.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(desktop.settingsPath()), WaitMs);
        const QByteArray settings = contentOf(desktop.settingsPath());

        QProcess& second = desktop.startProgram();

        XWindow box = 0;
        QTRY_VERIFY_WITH_TIMEOUT((box = desktop.viewableWindowTitled(
                                      second.processId(), QStringLiteral("Zell Omenday"))),
                                 WaitMs);
        // The box must be the only window the second copy maps: its main window must never show.
        QCOMPARE(desktop.mappedWindows(second.processId()), QList<XWindow>{box});
        // Return dismisses the box, after which the second copy must exit on its own with code 0.
        QVERIFY(desktop.pressKey(box, QStringLiteral("Return")));
        QVERIFY(second.waitForFinished(WaitMs));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);

        QCOMPARE(first.state(), QProcess::Running);
        QVERIFY(desktop.x().isViewable(main));
        // Byte-for-byte equality shows the second copy changed no settings.
        QCOMPARE(contentOf(desktop.settingsPath()), settings);
    }

    // Five rows: only the first, where switch, entry and tray choice all hold, expects the tray;
    // each other row breaks exactly one of the three.
    void theStartupSwitchStartsInTheTrayOnlyWhenAllAgree_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("entryPresent");
        QTest::addColumn<QString>("runAtSysTray");
        QTest::addColumn<bool>("inTray");

        const QStringList startup{QStringLiteral("/STARTUP")};
        QTest::newRow("switch, entry, tray chosen: tray")
            << startup << true << QStringLiteral("True") << true;
        QTest::newRow("switch in lower case: window")
            << QStringList{QStringLiteral("/startup")} << true << QStringLiteral("True") << false;
        QTest::newRow("entry absent: window")
            << startup << false << QStringLiteral("True") << false;
        QTest::newRow("tray not chosen: window")
            << startup << true << QStringLiteral("False") << false;
        QTest::newRow("no switch: window")
            << QStringList() << true << QStringLiteral("True") << false;
    }

    void theStartupSwitchStartsInTheTrayOnlyWhenAllAgree()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, entryPresent);
        QFETCH(QString, runAtSysTray);
        QFETCH(bool, inTray);
        DesktopSession desktop;
        QVERIFY(desktop.isReady());
        QVERIFY(desktop.startTrayHost());
        // The start-at-login setting follows whether the entry file is written, so the
        // entry-absent row has both turned off.
        const QString entry = entryPresent ? QStringLiteral("True") : QStringLiteral("False");
        // Both tray keys take the row's value, so "False" turns off both at once.
        desktop.writeSettings({{QStringLiteral("AutorunStartUp"), entry},
                               {QStringLiteral("RunAtSysTray"), runAtSysTray},
                               {QStringLiteral("SystemTray"), runAtSysTray},
                               {QStringLiteral("Hour"), QStringLiteral("7")},
                               {QStringLiteral("Minute"), QStringLiteral("0")},
                               {QStringLiteral("Second"), QStringLiteral("0")},
                               {QStringLiteral("Card"), QStringLiteral("5")},
                               {QStringLiteral("SelectedRuneGold"), QStringLiteral("True")}});
        if (entryPresent)
            desktop.writeAutostartEntry();
        // Recording starts before the program does, so even a brief map at start-up is caught.
        desktop.x().watchTopLevelMaps();

        QProcess& program = desktop.startProgram(arguments);
        const qint64 pid = program.processId();

        if (inTray) {
            QTRY_VERIFY_WITH_TIMEOUT(desktop.isDocked(pid), WaitMs);
            // In the tray case no top-level window of this pid may have been mapped at any moment,
            // not merely be unmapped now.
            QVERIFY(windowsOfPid(desktop.x(), desktop.x().takeTopLevelMaps(), pid).isEmpty());
            QVERIFY(desktop.mappedWindows(pid).isEmpty());
        } else {
            XWindow main = 0;
            QTRY_VERIFY_WITH_TIMEOUT((main = desktop.viewableWindowTitled(pid, MainCaption)),
                                     WaitMs);
            // In the window case the main window must be among the maps recorded since start, and
            // no icon may be docked.
            QVERIFY(windowsOfPid(desktop.x(), desktop.x().takeTopLevelMaps(), pid).contains(main));
            QVERIFY(!desktop.isDocked(pid));
        }
        // Whichever way it starts, the program must still be running afterwards.
        QCOMPARE(program.state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(ProcessLife)
#include "tst_processlife.moc"
