// The program with a notification area that speaks StatusNotifierItem over a private session
// bus. The test plays the tray: it takes the program's item in, reads its menu and activates it
// as a host does on a click.
#include "DesktopSession.h"
#include "TrayWatcher.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>
#include <QTest>

namespace {
constexpr int WaitMs = 10000;
const QString Item = QStringLiteral("org.kde.StatusNotifierItem");

// The labels of a menu layout, depth first: (id, {property: value}, [child layouts]).
void collectLabels(const QDBusArgument& layout, QStringList& labels)
{
    int id = 0;
    QVariantMap properties;
    layout.beginStructure();
    layout >> id >> properties;
    if (properties.contains(QStringLiteral("label")))
        labels.append(properties.value(QStringLiteral("label")).toString());
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        collectLabels(child.variant().value<QDBusArgument>(), labels);
    }
    layout.endArray();
    layout.endStructure();
}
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

        QDBusMessage getMenu = QDBusMessage::createMethodCall(
            watcher.itemService(), watcher.itemPath(),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        getMenu << Item << QStringLiteral("Menu");
        const QDBusReply<QDBusVariant> menuPath = bus.call(getMenu, QDBus::Block, WaitMs);
        QVERIFY2(menuPath.isValid(), qPrintable(menuPath.error().message()));
        QDBusMessage getLayout = QDBusMessage::createMethodCall(
            watcher.itemService(), menuPath.value().variant().value<QDBusObjectPath>().path(),
            QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
        getLayout << 0 << -1 << QStringList{QStringLiteral("label")};
        const QDBusMessage layout = bus.call(getLayout, QDBus::Block, WaitMs);
        QCOMPARE(layout.type(), QDBusMessage::ReplyMessage);
        QStringList labels;
        collectLabels(layout.arguments().value(1).value<QDBusArgument>(), labels);
        QCOMPARE(labels, (QStringList{QStringLiteral("Show"), QStringLiteral("Exit")}));

        watcher.activateItem(bus);

        QTRY_VERIFY_WITH_TIMEOUT(desktop.x().isViewable(main), WaitMs);
    }
};

QTEST_GUILESS_MAIN(StatusNotifier)
#include "tst_statusnotifier.moc"
