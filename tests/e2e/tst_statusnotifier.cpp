// The program with a notification area that speaks StatusNotifierItem over a private session
// bus. The test plays the tray: it takes the program's item in, reads its menu and activates it
// as a host does on a click.
#include "e2e/support/DesktopSession.h"
#include "e2e/support/TrayWatcher.h"

#include <QDBusConnection>
#include <QTest>

namespace {
constexpr int WaitMs = 10000;
} // namespace

class StatusNotifier : public QObject {
    Q_OBJECT

private slots:
    void theItemOffersShowAndExitAndItsActivationRestores()
    {
        DesktopSession desktop;
        QVERIFY(desktop.isReady());
        QVERIFY(desktop.startSessionBus());
        QDBusConnection bus =
            QDBusConnection::connectToBus(desktop.sessionBusAddress(), QStringLiteral("tray"));
        QVERIFY(bus.isConnected());
        TrayWatcher watcher;
        QVERIFY(watcher.serveOn(bus));

        QProcess& program = desktop.startProgram();
        const qint64 pid = program.processId();
        XWindow main = 0;
        QTRY_VERIFY_WITH_TIMEOUT((main = desktop.mainWindow(pid)) && desktop.x().isViewable(main),
                                 WaitMs);
        desktop.x().requestClose(main);
        QTRY_VERIFY_WITH_TIMEOUT(!watcher.itemService().isEmpty(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!desktop.x().isViewable(main), WaitMs);

        QCOMPARE(watcher.menuLabels(bus),
                 (QStringList{QStringLiteral("Show"), QStringLiteral("Exit")}));

        watcher.activateItem(bus);

        QTRY_VERIFY_WITH_TIMEOUT(desktop.x().isViewable(main), WaitMs);
    }
};

QTEST_GUILESS_MAIN(StatusNotifier)
#include "tst_statusnotifier.moc"
