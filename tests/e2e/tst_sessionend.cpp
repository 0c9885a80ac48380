// The end of a session as a real X session manager tells it: a save, whether a checkpoint or the
// one before a logout, stores the settings and leaves the program running; the end of the session
// ends it as a system shutdown does; a cancelled logout changes nothing.
#include "e2e/support/DesktopSession.h"

#include <QSettings>
#include <QTest>

#include <X11/SM/SM.h>

namespace {
constexpr int WaitMs = 10000;
const QString Saved = QStringLiteral("AutorunStartUp"); // written by a save of the settings only
} // namespace

class SessionEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<DesktopSession> m_desktop;
    QProcess* m_manager = nullptr;
    QProcess* m_program = nullptr;
    qint64 m_pid = 0;
    XWindow m_main = 0;

    XDisplay& x() { return m_desktop->x(); }

    // The program, joined to the session, with its window in the tray.
    bool startInTheTray()
    {
        m_desktop = std::make_unique<DesktopSession>();
        if (!m_desktop->isReady() || !m_desktop->startTrayHost() ||
            !(m_manager = m_desktop->startSessionManager()))
            return false;
        m_program = &m_desktop->startProgram();
        m_pid = m_program->processId();
        if (!QTest::qWaitFor(
                [this] {
                    return (m_main = m_desktop->mainWindow(m_pid)) && x().isViewable(m_main);
                },
                WaitMs) ||
            !reports(QStringLiteral("registered")))
            return false;
        x().requestClose(m_main);
        return QTest::qWaitFor(
            [this] { return m_desktop->isDocked(m_pid) && !x().isViewable(m_main); }, WaitMs);
    }

    bool order(const char* what)
    {
        m_manager->write(QByteArray(what) + '\n');
        return m_manager->waitForBytesWritten(WaitMs);
    }

    // Waits for the manager to report this line; other reports on the way are passed over.
    bool reports(const QString& line)
    {
        return QTest::qWaitFor(
            [&] {
                while (m_manager->canReadLine()) {
                    if (QString::fromUtf8(m_manager->readLine()).trimmed() == line)
                        return true;
                }
                return false;
            },
            WaitMs);
    }

    // Still running, still in the tray, a second later.
    bool runsOnUntouched()
    {
        QTest::qWait(1000);
        return m_program->state() == QProcess::Running && m_desktop->isDocked(m_pid) &&
               !x().isViewable(m_main);
    }

private slots:
    void cleanup() { m_desktop.reset(); }

    void aCheckpointSavesTheSettingsAndTheProgramRunsOn()
    {
        QVERIFY(startInTheTray());
        QVERIFY(m_desktop->setting(Saved).isEmpty());
        for (int checkpoint = 1; checkpoint <= 3; ++checkpoint) {
            QVERIFY(order("checkpoint"));
            // It starts at login through its own entry: the manager must never start it too.
            QVERIFY(reports(QStringLiteral("restart-hint %1").arg(SmRestartNever)));
            QVERIFY(reports(QStringLiteral("save-done 1")));
            QVERIFY(order("complete"));
        }
        QCOMPARE(m_desktop->setting(Saved), QStringLiteral("False"));
        QVERIFY(runsOnUntouched());
    }

    void theEndOfTheSessionEndsItQuietlyAfterItsSave()
    {
        QVERIFY(startInTheTray());
        QVERIFY(order("shutdown"));
        QVERIFY(reports(QStringLiteral("restart-hint %1").arg(SmRestartNever)));
        QVERIFY(reports(QStringLiteral("save-done 1")));
        QCOMPARE(m_desktop->setting(Saved), QStringLiteral("False"));
        QVERIFY(runsOnUntouched()); // the save alone ends nothing
        {
            // Taken away again, so that the save of the program's own ending shows.
            QSettings settings(m_desktop->settingsPath(), QSettings::IniFormat);
            settings.remove(QStringLiteral("Settings/") + Saved);
        }
        x().watchTopLevelMaps();

        QVERIFY(order("die"));

        QVERIFY(m_program->waitForFinished(WaitMs));
        QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program->exitCode(), 0);
        QCOMPARE(m_desktop->setting(Saved), QStringLiteral("False"));
        QVERIFY(x().takeTopLevelMaps().isEmpty()); // no exit screen on the way out
    }

    // As a session saved before the program asked never to be restarted would start it.
    void aCopyRestoredFromASavedSessionEndsAtOnce()
    {
        m_desktop = std::make_unique<DesktopSession>();
        QVERIFY(m_desktop->isReady() && m_desktop->startTrayHost());
        m_desktop->x().watchTopLevelMaps();
        QProcess& restored = m_desktop->startProgram(
            {QStringLiteral("-session"), QStringLiteral("10d2e5f1a0b3c4d5e6_0")});
        QVERIFY(restored.waitForFinished(WaitMs));
        QCOMPARE(restored.exitStatus(), QProcess::NormalExit);
        QCOMPARE(restored.exitCode(), 0);
        QVERIFY(m_desktop->x().takeTopLevelMaps().isEmpty());
    }

    void aCancelledLogoutLeavesItRunning()
    {
        QVERIFY(startInTheTray());
        QVERIFY(order("shutdown"));
        QVERIFY(reports(QStringLiteral("save-done 1")));

        QVERIFY(order("cancel"));

        QVERIFY(runsOnUntouched());
        QVERIFY(order("checkpoint")); // and it still takes part in the session
        QVERIFY(reports(QStringLiteral("save-done 1")));
        QVERIFY(runsOnUntouched());
    }
};

QTEST_GUILESS_MAIN(SessionEnd)
#include "tst_sessionend.moc"
