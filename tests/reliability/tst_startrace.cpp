#include "Launchers.h"
#include "StoredForms.h"
#include "settings/SettingsKeys.h"
#include "support/SmallFilesystem.h"
#include "support/XServer.h"

#include <sys/stat.h>

// Copies of the real program on a real X server (Xvfb), where the message box a refused copy
// shows is a window that can be found and answered like a user would.
namespace {
using StoredForms::readFile;
using StoredForms::writeFile;

const QString BoxName = QStringLiteral("^Zell Omenday$");              // message boxes
const QString MainWindowName = QStringLiteral("^Zell Omenday v1.25$"); // the main window

// Settings as a start leaves them, Ice chosen, nothing due; the update reminder last stored
// `reminderDaysAgo` days ago.
QByteArray settledStore(int reminderDaysAgo = 0, bool entryChosen = false)
{
    using namespace SettingsKeys;
    const QString reminded = QDate::currentDate().addDays(-reminderDaysAgo).toString(Qt::ISODate);
    return "[Settings]\nAutorunStartUp=" + fromBool(entryChosen).toUtf8() +
           "\nCard=4\nDate=" + QDate::currentDate().addDays(1).toString(Qt::ISODate).toUtf8() +
           "\nHour=7\nMinute=0\nSecond=0\nSelectedRuneGold=False\nSelectedRuneIce=True\n"
           "SelectedRuneJade=False\nSelectedRuneSpirit=False\nSelectedRuneStone=False\n"
           "SystemTray=False\nRunAtSysTray=False\n" +
           StoredForms::DurationKey.toUtf8() + '=' + ScrambleText(reminded).toUtf8() + '\n';
}

} // namespace

class TestStartRace : public QObject {
    Q_OBJECT

    std::unique_ptr<XServer> m_x;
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
        m_x = std::make_unique<XServer>();
        QVERIFY2(m_x->isReady(), "Xvfb (Debian package xvfb) is needed");
        m_display = m_x->name();
        QVERIFY2(!xdotool({"getdisplaygeometry"}).isEmpty(), "xdotool (Debian package xdotool)");
    }

    void cleanupTestCase() { m_x.reset(); }

    void twoCopiesStartedAtOnceLetExactlyOneRun()
    {
        ProgramFolders folders;
        int firstWins = 0;
        for (int round = 0; round < 30; ++round) {
            // Both wait just before the program, and go on at the same instant.
            ProgramProcess first = startOn(folders, "xcb", m_display, Held);
            ProgramProcess second = startOn(folders, "xcb", m_display, Held);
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

    // A termination signal while a box of the start is open ends the process at once, with
    // status 0, whichever box it is; and nothing the start had not loaded yet is written.
    void aSignalDuringABoxOfTheStartEndsTheProgram_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("signal");
        const QList<std::pair<const char*, int>> signals_ = {
            {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};
        for (const char* box : {"update question", "start-at-login error", "already running",
                                "lock cannot be made", "settings cannot be saved"}) {
            for (const auto& [name, signal] : signals_)
                QTest::addRow("%s, %s", box, name) << QString::fromLatin1(box) << signal;
        }
    }

    void aSignalDuringABoxOfTheStartEndsTheProgram()
    {
        QFETCH(QString, box);
        QFETCH(int, signal);
        ProgramFolders folders;
        std::unique_ptr<SmallFilesystem> autostart;
        ProgramProcess first;
        QByteArray settings = settledStore();
        if (box == "update question") {
            settings = settledStore(40);
        } else if (box == "start-at-login error") {
            // An entry present, in a folder where it cannot be written again.
            settings = settledStore(0, true);
            const QString folder = folders.configHome() + "/autostart";
            autostart = std::make_unique<SmallFilesystem>(folder, 64);
            if (!autostart->isMounted())
                QSKIP(qPrintable(autostart->whyNotMounted()));
            QVERIFY(writeFile(folder + "/ZellFreeOmenday.desktop", "[Desktop Entry]\n"));
            QVERIFY(autostart->makeReadOnly());
        } else if (box == "lock cannot be made") {
            settings.clear();
            QDir(folders.settingsFolder()).removeRecursively();
            QVERIFY(writeFile(folders.settingsFolder(), "a file where the folder goes"));
        } else if (box == "settings cannot be saved") {
            settings.clear(); // a first start, whose writes all fail
            QVERIFY(QDir().mkpath(folders.settingsPath()));
        }
        if (!settings.isEmpty())
            QVERIFY(writeFile(folders.settingsPath(), settings));
        if (box == "already running") { // on the settings as they are: nothing to write
            first = startOn(folders);
            QVERIFY(waitUntilHoldingTheLock(*first, folders));
        }

        ProgramProcess program = startOn(folders, "xcb", m_display);
        QVERIFY2(waitForWindow(*program, BoxName), qPrintable(program->readAll()));
        QVERIFY(windowsOf(program->processId(), MainWindowName).isEmpty());
        sendSignal(*program, signal);
        QVERIFY2(waitForEnd(*program, 10000), "the program runs on after the signal");
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);
        QVERIFY2(program->exitCode() == 0, qPrintable(program->readAll()));

        if (!settings.isEmpty())
            QCOMPARE(readFile(folders.settingsPath()), settings);
        if (first) {
            QCOMPARE(first->state(), QProcess::Running);
            QCOMPARE(folders.lockHolder(), first->processId());
            sendSignal(*first, SIGTERM);
            QVERIFY(waitForEnd(*first, 10000));
        }
        QVERIFY(!QFile::exists(folders.instanceLockPath()));
    }

    // Copies that share a config home share their settings: one runs, whatever their runtime
    // folders, which need not even be usable.
    void copiesOfTwoSessionsOfOneUserLetOneRun_data()
    {
        QTest::addColumn<QString>("secondRuntime");
        QTest::newRow("another runtime folder") << "other";
        QTest::newRow("a runtime folder that is a file") << "file";
    }

    void copiesOfTwoSessionsOfOneUserLetOneRun()
    {
        QFETCH(QString, secondRuntime);
        ProgramFolders folders;
        QTemporaryDir other;
        QString runtime = other.filePath("runtime");
        if (secondRuntime == "file")
            QVERIFY(writeFile(runtime, "not a folder"));
        else
            QVERIFY(QDir().mkpath(runtime));

        ProgramProcess first = startOn(folders, "xcb", m_display);
        QVERIFY(waitForWindow(*first, MainWindowName));
        ProgramProcess second =
            startOn(folders, "xcb", m_display, {}, {{"XDG_RUNTIME_DIR", runtime}});
        QVERIFY2(waitForWindow(*second, BoxName), qPrintable(second->readAll()));
        QVERIFY(windowsOf(second->processId(), MainWindowName).isEmpty());
        answerBox(*second);
        QVERIFY(waitForEnd(*second, 30000));
        QVERIFY2(second->exitCode() == 0, qPrintable(second->readAll()));
        QCOMPARE(folders.lockHolder(), first->processId());
        sendSignal(*first, SIGTERM);
        QVERIFY(waitForEnd(*first, 30000));
    }

    // Cases where file modes count, run as the user nobody; and runtime folders of every kind,
    // which the guard no longer needs.
    void foldersTheProgramCannotWrite_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("boxFirst"); // the lock cannot be made, and the user is told
        QTest::newRow("read-only settings file") << "file" << false;
        QTest::newRow("read-only settings folder") << "folder" << true;
        QTest::newRow("read-only runtime folder") << "runtime" << false;
        QTest::newRow("no runtime folder, a lock of another user in the temporary folder")
            << "shared temp" << false;
    }

    void foldersTheProgramCannotWrite()
    {
        QFETCH(QString, what);
        QFETCH(bool, boxFirst);
        if (const QString why = whyNotAsNobody(); !why.isEmpty())
            QSKIP(qPrintable(why));
        ProgramFolders folders;
        // Two keys the save on SIGTERM writes back, if it can.
        QByteArray settings = settledStore();
        settings.replace("SystemTray=False\n", "").replace("AutorunStartUp=False\n", "");
        QVERIFY(writeFile(folders.settingsPath(), settings));
        QVERIFY(folders.handTo(NobodyUid));
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner;
        QMap<QString, QString> environment;
        if (what == "file") {
            QVERIFY(QFile::setPermissions(folders.settingsPath(), QFile::ReadOwner));
        } else if (what == "folder") {
            QVERIFY(QFile::setPermissions(folders.settingsFolder(), readOnly));
        } else if (what == "runtime") {
            QVERIFY(QFile::setPermissions(folders.runtimeFolder(), readOnly));
        } else {
            // The lock's name in the temporary folder, open to every user, taken by another.
            const QString shared = folders.root() + "/tmp";
            environment = {{"XDG_RUNTIME_DIR", ""}, {"TMPDIR", shared}};
            QVERIFY(QDir().mkpath(shared));
            QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
            QVERIFY(writeFile(shared + "/ZellFreeOmenday.lock",
                              QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                                  QCoreApplication::applicationName().toUtf8() + "\n"));
        }

        ProgramProcess program = startOn(folders, "xcb", m_display, AsNobody, environment);
        if (boxFirst) {
            QVERIFY2(waitForWindow(*program, BoxName), qPrintable(program->readAll()));
            answerBox(*program);
        }
        QVERIFY2(waitForWindow(*program, MainWindowName), qPrintable(program->readAll()));
        QVERIFY(windowsOf(program->processId(), BoxName).isEmpty());
        sendSignal(*program, SIGTERM);
        QVERIFY(waitForEnd(*program, 30000));
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);
        QVERIFY2(program->exitCode() == 0, qPrintable(program->readAll()));

        const bool saves = what == "runtime" || what == "shared temp";
        QCOMPARE(readFile(folders.settingsPath()) == settings, !saves);
        QVERIFY(readFile(folders.settingsPath()).contains("SelectedRuneIce=True"));
        QVERIFY(!QFile::exists(folders.instanceLockPath()));
    }

    // The program's names never come from decoding its path: installed in a folder whose name is
    // not valid text, it keeps its settings and lock under its own name.
    void anInstallFolderThatIsNotTextKeepsTheProgramsNames()
    {
        ProgramFolders folders;
        QVERIFY(writeFile(folders.settingsPath(), settledStore()));
        // The shell takes the folder's bytes as they are; QProcess would take them as text.
        const QStringList launcher = {
            "/bin/sh", "-c",
            "d=\"$(printf '%s/bin\\377\\376' \"$1\")\" && mkdir \"$d\" && cp \"$2\" \"$d/\" && "
            "exec \"$d/ZellFreeOmenday\"",
            "sh", folders.root()};
        ProgramProcess program = startOn(folders, "xcb", m_display, launcher);
        QVERIFY2(waitForWindow(*program, MainWindowName), qPrintable(program->readAll()));
        QVERIFY(QFile::exists(folders.instanceLockPath()));
        sendSignal(*program, SIGTERM);
        QVERIFY(waitForEnd(*program, 30000));
        QVERIFY2(program->exitCode() == 0, qPrintable(program->readAll()));
        QCOMPARE(QDir(folders.configHome()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"ZellFreeOmenday"});
        QVERIFY(readFile(folders.settingsPath()).contains("SelectedRuneIce=True"));
    }

    void anUnwritableStoreIsToldOnceAndTheProgramRunsOn()
    {
        ProgramFolders folders;
        // A file where the settings folder goes: no write can succeed, even as root.
        QDir(folders.settingsFolder()).removeRecursively();
        QFile blocker(folders.settingsFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        ProgramProcess program = startOn(folders, "xcb", m_display);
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
