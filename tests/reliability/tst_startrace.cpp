#include "RealProgram.h"

// Copies of the real program on a real X server (Xvfb), where the message box a refused copy
// shows is a window that can be found and answered like a user would.
namespace {
const QString BoxName = QStringLiteral("^Zell Omenday$");              // message boxes
const QString MainWindowName = QStringLiteral("^Zell Omenday v1.25$"); // the main window
} // namespace

class TestStartRace : public QObject {
    Q_OBJECT

    QProcess m_xvfb;
    QString m_display;

    QProcessEnvironment displayEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        return env;
    }

    QStringList xdotool(const QStringList& arguments) const
    {
        QProcess tool;
        tool.setProcessEnvironment(displayEnvironment());
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(10000);
        return QString::fromLocal8Bit(tool.readAllStandardOutput())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The visible windows of process `pid` whose title matches `name`.
    QStringList windowsOf(qint64 pid, const QString& name) const
    {
        return xdotool(
            {"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", name});
    }

    bool waitForWindow(const QProcess& program, const QString& name) const
    {
        return QTest::qWaitFor(
                   [&] {
                       return program.state() == QProcess::NotRunning ||
                              !windowsOf(program.processId(), name).isEmpty();
                   },
                   30000) &&
               program.state() != QProcess::NotRunning;
    }

    // Presses Return in the program's one message box, as the user would to close it: the box
    // takes the keyboard focus (there is no window manager to give it), and the key comes as a
    // real key press; again if the box was not yet taking keys.
    void answerBox(const QProcess& program) const
    {
        const auto boxes = [&] { return windowsOf(program.processId(), BoxName); };
        QCOMPARE(boxes().size(), 1);
        for (int press = 0; press < 10 && !boxes().isEmpty(); ++press) {
            xdotool({"windowfocus", "--sync", boxes().value(0)});
            xdotool({"key", "Return"});
            [[maybe_unused]] const bool closed = QTest::qWaitFor(
                [&] { return program.state() == QProcess::NotRunning || boxes().isEmpty(); }, 3000);
        }
        QVERIFY2(boxes().isEmpty(), "the message box does not close on Return");
    }

private slots:
    void initTestCase()
    {
        // Xvfb picks a free display itself and tells its number on the given descriptor. Without
        // -noreset it resets whenever its last client leaves, refusing whoever comes meanwhile.
        m_xvfb.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_xvfb.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1024x768x24",
                                              "-nolisten", "tcp", "-noreset"});
        QVERIFY2(m_xvfb.waitForStarted(), "Xvfb (Debian package xvfb) is needed");
        QVERIFY(QTest::qWaitFor([&] { return m_xvfb.canReadLine(); }, 30000));
        m_display = QLatin1Char(':') + QString::fromLatin1(m_xvfb.readLine().trimmed());
        QVERIFY2(!xdotool({"getdisplaygeometry"}).isEmpty(), "xdotool (Debian package xdotool)");
    }

    void cleanupTestCase()
    {
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(10000))
            m_xvfb.kill();
    }

    void twoCopiesStartedAtOnceLetExactlyOneRun()
    {
        ProgramFolders folders;
        int firstWins = 0;
        for (int round = 0; round < 30; ++round) {
            // Both wait just before the program, and go on at the same instant.
            ProgramProcess first = folders.start("xcb", m_display, Held);
            ProgramProcess second = folders.start("xcb", m_display, Held);
            QVERIFY(waitUntilHeld(*first) && waitUntilHeld(*second));
            sendSignal(*first, SIGCONT);
            sendSignal(*second, SIGCONT);

            QVERIFY(QTest::qWaitFor(
                [&] {
                    const qint64 holder = folders.lockHolder();
                    return holder == first->processId() || holder == second->processId();
                },
                30000));
            const bool firstRuns = folders.lockHolder() == first->processId();
            firstWins += firstRuns;
            QProcess& running = firstRuns ? *first : *second;
            QProcess& refused = firstRuns ? *second : *first;
            const QString round_ = QStringLiteral("round %1").arg(round);

            QVERIFY2(waitForWindow(running, MainWindowName),
                     qPrintable(round_ + ": no main window: " + running.readAll()));
            QVERIFY2(waitForWindow(refused, BoxName),
                     qPrintable(round_ + ": no box from the refused copy: " + refused.readAll()));
            QVERIFY(windowsOf(refused.processId(), MainWindowName).isEmpty());
            answerBox(refused);
            QVERIFY2(waitForEnd(refused, 30000), qPrintable(round_));
            QVERIFY2(refused.exitStatus() == QProcess::NormalExit && refused.exitCode() == 0,
                     qPrintable(round_ + ": " + howItEnded(refused)));

            // The running copy kept the lock and its window throughout.
            QCOMPARE(folders.lockHolder(), running.processId());
            QVERIFY(windowsOf(running.processId(), BoxName).isEmpty());
            sendSignal(running, SIGTERM);
            QVERIFY(waitForEnd(running, 30000));
            QVERIFY2(running.exitStatus() == QProcess::NormalExit && running.exitCode() == 0,
                     qPrintable(round_ + ": " + howItEnded(running)));
            QVERIFY(!QFile::exists(folders.instanceLockPath()));
        }
        qInfo("the copy started first won %d of 30 rounds", firstWins);
    }

    void anUnwritableStoreIsToldOnceAndTheProgramRunsOn()
    {
        ProgramFolders folders;
        // A file where the settings folder goes: no write can succeed, even as root.
        QDir(folders.settingsFolder()).removeRecursively();
        QFile blocker(folders.settingsFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        ProgramProcess program = folders.start("xcb", m_display);
        QVERIFY2(
            waitForWindow(*program, BoxName),
            qPrintable(QStringLiteral("exit %1: ").arg(program->exitCode()) + program->readAll()));
        answerBox(*program);
        // A second box would hold up the start, and the main window would never show.
        QVERIFY2(waitForWindow(*program, MainWindowName), qPrintable(program->readAll()));
        QVERIFY(windowsOf(program->processId(), BoxName).isEmpty());
        // Saving on SIGTERM fails too, and tells nothing more: the program ends.
        sendSignal(*program, SIGTERM);
        QVERIFY(waitForEnd(*program, 30000));
        QVERIFY2(program->exitCode() == 0, qPrintable(program->readAll()));
    }
};

QTEST_GUILESS_MAIN(TestStartRace)
#include "tst_startrace.moc"
