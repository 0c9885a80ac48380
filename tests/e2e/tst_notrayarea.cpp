// The program on a desktop that has a window manager but, at first, no notification area.
#include "e2e/support/DesktopSession.h"

#include <QTest>

namespace {
constexpr int WaitMs = 10000;
constexpr std::uint32_t NormalState = 1;
constexpr std::uint32_t IconicState = 3;

// What the window declares to the window manager in _MOTIF_WM_HINTS: whether it may be minimised.
// A window manager may refuse to minimise a window that declares no such function.
bool declaresMinimise(const XDisplay& x, XWindow window)
{
    constexpr std::uint32_t FunctionsGiven = 1, All = 1, Minimise = 8;
    const QList<std::uint32_t> hints = x.values32(window, "_MOTIF_WM_HINTS");
    if (hints.size() < 2 || !(hints[0] & FunctionsGiven))
        return true;
    // "All" turns the meaning of the other bits round: all functions but those.
    return bool(hints[1] & All) != bool(hints[1] & Minimise);
}
} // namespace

class NoTrayArea : public QObject {
    Q_OBJECT

private slots:
    void theCloseBoxMinimisesAndTheIconDocksOnceATrayStarts()
    {
        DesktopSession desktop;
        QVERIFY(desktop.isReady());
        QVERIFY(desktop.startWindowManager());
        QProcess& program = desktop.startProgram();
        const qint64 pid = program.processId();
        XWindow main = 0;
        QTRY_VERIFY_WITH_TIMEOUT((main = desktop.mainWindow(pid)) &&
                                     desktop.x().wmState(main).value_or(0) == NormalState,
                                 WaitMs);

        // The title bar offers no minimise button.
        QVERIFY(!declaresMinimise(desktop.x(), main));

        desktop.x().requestClose(main);

        // Iconic, so the taskbar still offers it; withdrawn, it could never be got back.
        QTRY_COMPARE_WITH_TIMEOUT(desktop.x().wmState(main).value_or(0), IconicState, WaitMs);
        QVERIFY(desktop.x().atomsIn(main, "_NET_WM_STATE").contains("_NET_WM_STATE_HIDDEN"));
        QVERIFY(declaresMinimise(desktop.x(), main));
        QCOMPARE(program.state(), QProcess::Running);

        QVERIFY(desktop.startTrayHost());
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isDocked(pid), WaitMs);

        const XWindow icon = desktop.trayIcon(pid);
        const QRect iconPlace = desktop.x().geometry(icon);
        QVERIFY(desktop.click(icon, QPoint(iconPlace.width() / 2, iconPlace.height() / 2), 1, 2));

        QTRY_COMPARE_WITH_TIMEOUT(desktop.x().wmState(main).value_or(0), NormalState, WaitMs);
        QVERIFY(desktop.x().isViewable(main));
        QTRY_VERIFY_WITH_TIMEOUT(!declaresMinimise(desktop.x(), main), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!desktop.isDocked(pid), WaitMs);
    }
};

QTEST_GUILESS_MAIN(NoTrayArea)
#include "tst_notrayarea.moc"
