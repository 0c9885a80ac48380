/*
 * Starts the program through ProgramFixture and checks what a start leaves behind. The tests cover
 * the settings written and their order, what the main window shows and where the keyboard focus
 * starts, the tray start, and how the lock file in the settings folder keeps out a second copy.
 * Each test has its own fixture. f.start() returns whether the start went on, and resetting
 * f.program ends that copy, so the next start reads what the last one stored. f.random.script
 * feeds the random draws in order, and f.messages records each message box shown.
 */
#include "platform/InstanceGuard.h"
#include "rune/RuneSet.h"
#include "support/ChildProcess.h"
#include "support/Controls.h"
#include "support/ProgramFixture.h"
#include "support/SmallFilesystem.h"
#include "ui/CaptionFrame.h"
#include "ui/LinkLabel.h"
#include "ui/frmMain.h"
#include "web/Scrambler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

#include <unistd.h>

namespace {

QString panelTime(const frmMain* window)
{
    // Joins the three time lists the way the expectations write them, such as "7 : 0 : 0" for the
    // default hour.
    return control<QComboBox>(window, "cboHour")->currentText() + " : " +
           control<QComboBox>(window, "cboMinute")->currentText() + " : " +
           control<QComboBox>(window, "cboSecond")->currentText();
}

// What a lock file says about its holder.
QByteArray ownerLines(qint64 pid, const QString& name)
{
    // Pid, name and host, each ending in a newline: the form this program writes into its own
    // lock, as the unheld row below compares.
    return QByteArray::number(pid) + '\n' + name.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

} // namespace

// Most tests run the same fixture through two or three starts, with the stored values edited in
// between.
class TestStartSequence : public QObject {
    Q_OBJECT

private slots:
    void firstStartWritesTheDefaultsAndOpensOnTheSettings()
    {
        ProgramFixture f;
        f.random.script({0.5f, 0.0f}); // the draw, then the front label
        QVERIFY(f.start());

        // Both lists are sorted, so only the set of keys is compared and not the order the store
        // keeps them in.
        QStringList keys = f.storedKeys();
        QStringList expected{"Card",
                             "Date",
                             "Hour",
                             "Minute",
                             "Second",
                             "SelectedRuneGold",
                             "SelectedRuneIce",
                             "SelectedRuneJade",
                             "SelectedRuneSpirit",
                             "SelectedRuneStone",
                             ScrambleText("Duration")};
        keys.sort();
        expected.sort();
        QCOMPARE(keys, expected);
        QCOMPARE(f.stored("Date"), QString("12/13/2026"));
        QCOMPARE(f.stored("Hour"), QString("7"));
        QCOMPARE(f.stored("Minute"), QString("0"));
        QCOMPARE(f.stored("Second"), QString("0"));
        // The scripted draw of 0.5 gives rune 13.
        QCOMPARE(f.stored("Card"), QString("13"));
        QCOMPARE(f.stored("SelectedRuneGold"), QString("True"));
        for (const char* other :
             {"SelectedRuneIce", "SelectedRuneJade", "SelectedRuneSpirit", "SelectedRuneStone"})
            QCOMPARE(f.stored(other), QString("False"));

        const frmMain* window = f.program->mainWindow();
        QVERIFY(window->isVisible());
        // On a first start the settings frame lies over the rune frame.
        QVERIFY(inFront(control<CaptionFrame>(window, "fraSettings"),
                        control<CaptionFrame>(window, "fraRune")));
        QCOMPARE(panelTime(window), QString("7 : 0 : 0"));
        QVERIFY(control<QRadioButton>(window, "optGold")->isChecked());
        QVERIFY(control<QRadioButton>(window, "optDontRun")->isChecked());
        QVERIFY(!control<QCheckBox>(window, "chkSysTray")->isChecked());
        QVERIFY(!control<QCheckBox>(window, "chkSysTray")->isEnabled());
        // Jera is the name this program shows for rune 13.
        QCOMPARE(control<QLabel>(window, "lblCardName")->text(), QString("Jera"));
        QCOMPARE(control<QComboBox>(window, "cboDate")->currentText() +
                     control<QComboBox>(window, "cboMonth")->currentText() +
                     control<QComboBox>(window, "cboYear")->currentText(),
                 QString("1January1901"));
        // No message at all: the update reminder sees no stored date on a first start, stores
        // today's and asks nothing.
        QVERIFY(f.messages.shown.isEmpty());
    }

    // The lists' handling first, then the defaults over them, then the draw; LoadSettings after.
    void firstStartWritesInItsOrder()
    {
        ProgramFixture f;
        f.random.script({0.5f, 0.0f});
        QVERIFY(f.start());
        const QString reminder = ScrambleText("Duration") + QLatin1Char('=');
        // Each write is recorded as "key=value". The reminder's scrambled key comes first, so the
        // reminder runs before anything else writes.
        QVERIFY(f.writes.value(0).startsWith(reminder));
        // The next fourteen writes: the time lists write zeros as they are filled, then the
        // defaults follow with a placeholder Card of 1, and the draw then replaces it with 13.
        const QStringList load = f.writes.mid(1, 14);
        QCOMPARE(load,
                 (QStringList{"Hour=0", "Minute=0", "Second=0", "Date=12/13/2026", "Hour=7",
                              "Minute=0", "Second=0", "Card=1", "SelectedRuneGold=True",
                              "SelectedRuneIce=False", "SelectedRuneJade=False",
                              "SelectedRuneSpirit=False", "SelectedRuneStone=False", "Card=13"}));
        // LoadSettings puts the stored time into the lists: nothing but the time is written.
        for (const QString& write : f.writes.mid(15))
            QVERIFY2(write == "Hour=7" || write == "Minute=0" || write == "Second=0",
                     qPrintable(write));
    }

    // The keyboard starts on the first control of the frame in front, never on one it hides:
    // a key then works only what the user sees.
    void theFocusStartsOnTheFrontFramesFirstControl()
    {
        ProgramFixture f;
        QVERIFY(f.start());
        const frmMain* window = f.program->mainWindow();
        // On the first start the settings frame is in front, and cmdCalculateMoonPhase is its
        // first control.
        QCOMPARE(window->focusWidget(), control<QWidget>(window, "cmdCalculateMoonPhase"));
        // Ending the copy frees the lock; otherwise the next start would be turned away.
        f.program.reset();

        for (int start = 0; start < 2; ++start) { // a start that draws, then one that does not
            QVERIFY(f.start());
            window = f.program->mainWindow();
            // Both later starts put the rune frame in front, so focus starts on cmdSettings.
            QCOMPARE(window->focusWidget(), control<QWidget>(window, "cmdSettings"));
            f.program.reset();
        }
    }

    // "RunAtSysTray" decides the tray start; "SystemTray" is what the box shows after the load,
    // and the box's change handling then writes "RunAtSysTray" to match it.
    void theTrayStartFollowsRunAtSysTrayAndTheBoxFollowsSystemTray_data()
    {
        QTest::addColumn<QString>("runAtSysTray");
        QTest::addColumn<QString>("systemTray");
        QTest::addColumn<bool>("toTray");
        QTest::newRow("tray start, box unchecked") << "True"
                                                   << "False" << true;
        QTest::newRow("no tray start, box checked") << "False"
                                                    << "True" << false;
    }

    void theTrayStartFollowsRunAtSysTrayAndTheBoxFollowsSystemTray()
    {
        QFETCH(QString, runAtSysTray);
        QFETCH(QString, systemTray);
        QFETCH(bool, toTray);
        ProgramFixture f;
        QVERIFY(f.start());
        // Choosing autorun here lets its handler store what it stores before AutorunStartUp is set
        // directly below.
        control<QRadioButton>(f.program->mainWindow(), "optRun")->setChecked(true);
        f.program.reset();
        // The values are written while no copy runs, so the next start reads them as they are.
        f.store("AutorunStartUp", "True");
        f.store("RunAtSysTray", runAtSysTray);
        f.store("SystemTray", systemTray);

        // The /STARTUP argument makes this the start that may go to the tray.
        QVERIFY(f.start({"/STARTUP"}));
        const frmMain* window = f.program->mainWindow();
        QCOMPARE(window->isTrayIconPresent(), toTray);
        QCOMPARE(control<QCheckBox>(window, "chkSysTray")->isChecked(), systemTray == "True");
        // The box's change handler has written RunAtSysTray to match SystemTray, so the first row
        // ends with "False".
        QCOMPARE(f.stored("RunAtSysTray"), systemTray);
    }

    void laterStartsTheSameDayDrawOnceThenKeepTheRune()
    {
        ProgramFixture f;
        f.random.script({0.0f});
        QVERIFY(f.start());
        f.program.reset();

        // 0.2 gives rune 6.
        f.random.script({0.2f}); // second start: a new draw, index 6
        QVERIFY(f.start());
        QCOMPARE(f.stored("Card"), QString("6"));
        QCOMPARE(f.stored("Date"), QString("12/14/2026"));
        // A start that draws puts the rune frame in front.
        QVERIFY(inFront(control<CaptionFrame>(f.program->mainWindow(), "fraRune"),
                        control<CaptionFrame>(f.program->mainWindow(), "fraSettings")));
        f.program.reset();

        // The 0.9 is never drawn: Card staying 6 shows that no draw took place.
        f.random.script({0.9f}); // third start: nothing is due
        QVERIFY(f.start());
        QCOMPARE(f.stored("Card"), QString("6"));
        QCOMPARE(f.stored("Date"), QString("12/14/2026"));
        // Ehwas is the name shown for rune 6.
        QCOMPARE(control<QLabel>(f.program->mainWindow(), "lblCardName")->text(), QString("Ehwas"));
    }

    void bothPictureBoxesShowTheStoredRuneOfTheStoredSet()
    {
        ProgramFixture f;
        QVERIFY(f.start());
        f.program.reset();
        // Switches the chosen set from Gold to Spirit and sets a stored date that leaves nothing
        // due, so the start shows card 20 and does not draw a new one.
        f.store("SelectedRuneGold", "False");
        f.store("SelectedRuneSpirit", "True");
        f.store("Date", "12/14/2026");
        f.store("Card", "20");
        QVERIFY(f.start());
        const frmMain* window = f.program->mainWindow();
        const QImage expected(RuneSets::picturePath(RuneSet::Spirit, 20));
        // Makes sure the comparison below is not between two empty images.
        QVERIFY(!expected.isNull());
        QCOMPARE(control<QLabel>(window, "picCard")->pixmap().toImage(), expected);
        // picCard2 sits on the settings panel, which is opened first.
        openSettingsPanel(window);
        QCOMPARE(control<QLabel>(window, "picCard2")->pixmap().toImage(), expected);
        QCOMPARE(control<QLabel>(window, "picCard")->size(), QSize(113, 151));
        QVERIFY(control<QRadioButton>(window, "optSpirit")->isChecked());
    }

    void theStartDecodesAtMostOnePicture()
    {
        ProgramFixture f;
        for (int start = 0; start < 3; ++start) {
            const int before = RuneSets::decodeCount();
            QVERIFY(f.start());
            // decodeCount is a running total, so only the difference made by this start counts.
            // Showing the same rune in both picture boxes must cost at most one decode.
            QVERIFY(RuneSets::decodeCount() - before <= 1);
            f.program.reset();
        }
    }

    void aSecondCopyIsTurnedAwayAndTouchesNothing()
    {
        ProgramFixture f;
        QVERIFY(f.start());
        const QByteArray before = f.settingsBytes();

        // A second copy made alongside the one still running.
        auto second = f.makeProgram();
        QVERIFY(!second->start());
        QCOMPARE(f.messages.texts(), QStringList{"Application is already running"});
        QCOMPARE(f.messages.shown.first().style, MessageStyle::OkInformation);
        // The second copy ends once, with code 0.
        QCOMPARE(f.endings, QList<int>{0});
        // The settings file is byte for byte as it was before the second start.
        QCOMPARE(f.settingsBytes(), before);
        QVERIFY(f.program->mainWindow()->isVisible());
    }

    void aLockLeftByAKilledProcessDoesNotBlockTheStart()
    {
        ProgramFixture f;
        QProcess gone;
        // "true" runs and ends, so its pid no longer names a live process.
        gone.start("true");
        QVERIFY(gone.waitForFinished());
        // If no pid is reported after the end, 999999 is used instead.
        const qint64 deadPid = gone.processId() ? gone.processId() : 999999;
        QDir().mkpath(f.settingsFolder());
        QFile lock(f.settingsFolder() + "/ZellFreeOmenday.lock");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid) + "\nZellFreeOmenday\n" +
                   QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        // A lock naming a dead process starts without any message.
        QVERIFY(f.start());
        QVERIFY(f.messages.shown.isEmpty());
    }

    // Holding the file is the lock: what the file says keeps no copy out, and any process that
    // holds it does, whatever the file says.
    void onlyAProcessHoldingTheLockKeepsTheStartOut_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("held");
        // This test, live and under its own name.
        const QByteArray live =
            ownerLines(QCoreApplication::applicationPid(), QCoreApplication::applicationName());
        // Each row gives what the file says and whether a separate process holds its flock; only
        // the holding decides the start.
        QTest::newRow("names a live process, held by none") << live << false;
        QTest::newRow("names a live process, held by a process") << live << true;
        QTest::newRow("names no one, held by a process") << QByteArray() << true;
    }

    void onlyAProcessHoldingTheLockKeepsTheStartOut()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, held);
        ProgramFixture f;
        const QString lock = f.settingsFolder() + "/ZellFreeOmenday.lock";
        QVERIFY(QDir().mkpath(f.settingsFolder()));
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QProcess holder; // a shell, no copy of the program
        if (held) {
            // The shell opens the lock for appending on descriptor 9, takes a non-blocking flock
            // on it and prints "held". It then replaces itself with sleep, which keeps descriptor
            // 9 and so the flock.
            startChild(
                holder, "sh",
                {"-c", "exec 9>>\"$1\" && flock -n 9 && echo held && exec sleep 600", "sh", lock});
            // Waiting for "held" makes sure the lock is taken before the program starts.
            QVERIFY(holder.waitForReadyRead(10000));
            QCOMPARE(holder.readAll(), QByteArray("held\n"));
        }

        // The start goes on exactly when no process holds the lock.
        QCOMPARE(f.start(), !held);
        if (held) {
            QCOMPARE(f.messages.texts(), QStringList{"Application is already running"});
            // A copy that is turned away leaves the file's content untouched, even an empty one.
            QCOMPARE(fileBytes(lock), content);
            // Ending the shell releases its flock.
            endProcess(holder);
        } else {
            QVERIFY(f.messages.shown.isEmpty());
            // A copy that takes the lock rewrites the file with its own three lines.
            QCOMPARE(fileBytes(lock), ownerLines(QCoreApplication::applicationPid(),
                                                 QStringLiteral("ZellFreeOmenday")));
            f.program.reset();
            // Ending the copy removes the lock file.
            QVERIFY(!QFile::exists(lock));
        }
    }

    // Copies of earlier versions lock the same file through QLockFile, which holds it with flock
    // as well: each keeps the other out, even where the earlier one takes the file for stale
    // (here it names a live process of another name).
    void aCopyOfAnEarlierVersionAndThisOneKeepEachOtherOut()
    {
        ProgramFixture f;
        const QString lock = f.settingsFolder() + "/ZellFreeOmenday.lock";
        QVERIFY(QDir().mkpath(f.settingsFolder()));
        {
            QLockFile earlier(lock);
            // A stale time of 0 lets QLockFile take any existing file for stale, yet a held flock
            // still stops it.
            earlier.setStaleLockTime(0);
            // tryLock(0) makes one attempt and does not wait.
            QVERIFY(earlier.tryLock(0));
            QVERIFY(!f.start());
            QCOMPARE(f.messages.texts(), QStringList{"Application is already running"});
        }

        // The earlier copy released the file when its scope ended, so this start goes on.
        QVERIFY(f.start());
        QLockFile earlier(lock);
        earlier.setStaleLockTime(0);
        // With this copy running, the earlier kind fails with LockFailedError rather than taking
        // the file over.
        QVERIFY(!earlier.tryLock(0));
        QCOMPARE(earlier.error(), QLockFile::LockFailedError);
        // The file's first line still names this process.
        QCOMPARE(fileBytes(lock).split('\n').first(),
                 QByteArray::number(QCoreApplication::applicationPid()));
    }

    // A process the program starts, such as the browser of a page, would hold the lock for as
    // long as it runs, past a killed program's end.
    void aProcessTheProgramStartsDoesNotHoldTheLock()
    {
        ProgramFixture f;
        QVERIFY(f.start());
        QProcess child;
        startChild(child, "sleep", {"600"});
        QVERIFY(child.waitForStarted());
        // /proc lists the child's open descriptors as links to what they point at.
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(child.processId()));
        const QStringList open =
            fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        // A non-empty list shows that the listing itself worked, so the loop below checks
        // something.
        QVERIFY(!open.isEmpty());
        const QString lock =
            QFileInfo(f.settingsFolder() + "/ZellFreeOmenday.lock").canonicalFilePath();
        QVERIFY(!lock.isEmpty());
        // No descriptor of the child may lead to the lock file.
        for (const QString& fd : open)
            QVERIFY2(QFileInfo(fds.filePath(fd)).symLinkTarget() != lock, qPrintable(fd));
        endProcess(child);
    }

    void theFrontLabelOfTheStripIsDrawn_data()
    {
        QTest::addColumn<float>("r");
        QTest::addColumn<bool>("cobrandInFront");
        // Row names are the label number drawn, one to six; in these rows an odd number puts
        // lblCobrand in front.
        QTest::newRow("1") << 0.0f << true;
        QTest::newRow("2") << 0.17f << false;
        QTest::newRow("3") << 0.34f << true;
        QTest::newRow("6") << 0.99f << false;
    }

    void theFrontLabelOfTheStripIsDrawn()
    {
        QFETCH(float, r);
        QFETCH(bool, cobrandInFront);
        ProgramFixture f;
        // The first value is the rune draw, the second picks the front label.
        f.random.script({0.5f, r});
        QVERIFY(f.start());
        const frmMain* window = f.program->mainWindow();
        QCOMPARE(inFront(control<LinkLabel>(window, "lblCobrand"),
                         control<LinkLabel>(window, "lblFullBrand")),
                 cobrandInFront);
    }

    void handEditedValuesFallBackToSoundOnes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("soundValue"); // what the start writes back; empty: a draw
        QTest::newRow("Card 0") << "Card"
                                << "0"
                                << "";
        // 26 is one past the last rune, and 0 is one before the first.
        QTest::newRow("Card 26") << "Card"
                                 << "26"
                                 << "";
        QTest::newRow("Card x") << "Card"
                                << "x"
                                << "";
        QTest::newRow("Date garbage") << "Date"
                                      << "not a date"
                                      << "12/14/2026";
        QTest::newRow("Hour 99") << "Hour"
                                 << "99"
                                 << "7";
        QTest::newRow("Hour blanks") << "Hour"
                                     << "  "
                                     << "7";
        QTest::newRow("Minute -1") << "Minute"
                                   << "-1"
                                   << "0";
        // "07" reads as 7 but is written back as "7".
        QTest::newRow("Second 07") << "Second"
                                   << "07"
                                   << "7";
    }

    void handEditedValuesFallBackToSoundOnes()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, soundValue);
        ProgramFixture f;
        QVERIFY(f.start());
        f.program.reset();
        f.store("Date", "12/14/2026"); // nothing due unless the edit makes it so
        f.store(key, value);

        f.random.script({0.5f});
        QVERIFY(f.start());
        const QString written = f.stored(key);
        // An empty sound value means a new draw, and the scripted 0.5 gives 13.
        if (soundValue.isEmpty())
            QCOMPARE(written, QString("13"));
        else
            QCOMPARE(written, soundValue);
        const int card = f.stored("Card").toInt();
        // Whatever key was edited, the card ends inside 1..25 and a rune name is shown.
        QVERIFY(card >= 1 && card <= 25);
        QVERIFY(!control<QLabel>(f.program->mainWindow(), "lblCardName")->text().isEmpty());
    }

    // A directory where the settings file goes: the lock is made, every write fails.
    void anUnwritableStoreIsToldOnceAndTheProgramRuns()
    {
        ProgramFixture f;
        // A directory at the settings file's path makes every write fail, while the lock beside it
        // can still be made.
        QVERIFY(QDir().mkpath(f.settingsPath()));
        QVERIFY(f.start());
        // The failure is told once, and the message names the path.
        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY(f.messages.texts().first().contains(f.settingsPath()));
        QVERIFY(f.program->mainWindow()->isVisible());
        // The program neither removes nor replaces the directory.
        QVERIFY(QFileInfo(f.settingsPath()).isDir());
    }

    // The lock cannot be made: the user is told what is wrong and where, not that another copy
    // runs; the program shows the day but writes nothing, even values it would mend.
    void aLockThatCannotBeMadeIsToldAndNothingIsWritten_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a file where the settings folder goes") << "folder"
                                                               << "the folder cannot be made";
        QTest::newRow("a lock file of another user") << "foreign lock"
                                                     << "its lock file belongs to another user";
        QTest::newRow("a full settings folder") << "full"
                                                << "the folder is full";
    }

    void aLockThatCannotBeMadeIsToldAndNothingIsWritten()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, problem);
        ProgramFixture f;
        QByteArray before;
        std::unique_ptr<SmallFilesystem> disk;
        if (blocker == "full") {
            // A filesystem of its own is mounted on the settings folder; where it cannot be
            // mounted, the row is skipped with the reason.
            disk = std::make_unique<SmallFilesystem>(f.settingsFolder(), 64);
            if (!disk->isMounted())
                QSKIP(qPrintable(disk->whyNotMounted()));
            // Written before the disk is filled, so that before holds the value a normal start
            // would mend.
            f.store("Hour", "99"); // mended on a normal start
            before = f.settingsBytes();
            // With no space left, the lock file cannot be written.
            QVERIFY(disk->leaveFree(0));
        } else if (blocker == "folder") {
            // A plain file where the settings folder should go.
            QFile file(f.settingsFolder());
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            if (::geteuid() != 0)
                QSKIP("only root can give a file to another user; run the tests as root");
            QVERIFY(QDir().mkpath(f.settingsFolder()));
            f.store("Hour", "99"); // mended on a normal start
            before = f.settingsBytes();
            const QString lock = f.settingsFolder() + "/ZellFreeOmenday.lock";
            QFile file(lock);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Names a live process of its name, so it is not taken for stale: this test.
            file.write(QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                       QCoreApplication::applicationName().toUtf8() + "\n" +
                       QSysInfo::machineHostName().toUtf8() + "\n");
            file.close();
            // Gives the lock file to another user and group.
            QCOMPARE(::chown(QFile::encodeName(lock).constData(), 65534, 65534), 0);
        }
        // Unlike a held lock, a lock that cannot be made lets the start go on.
        QVERIFY(f.start());
        QCOMPARE(f.messages.shown.size(), 1);
        const QString told = f.messages.texts().first();
        QVERIFY2(told.contains(f.settingsFolder()) && told.contains(problem), qPrintable(told));
        // The message tells the real problem and not that another copy runs.
        QVERIFY(!told.contains("already running"));
        QVERIFY(f.program->mainWindow()->isVisible());
        QVERIFY(!control<QLabel>(f.program->mainWindow(), "lblCardName")->text().isEmpty());
        // Nothing is written, not even the mended hour.
        QCOMPARE(f.settingsBytes(), before);
        // The program does not end.
        QVERIFY(f.endings.isEmpty());
        f.program.reset(); // before its disk goes
    }
};

// A full application object, which the windows these tests open need.
QTEST_MAIN(TestStartSequence)
#include "tst_startsequence.moc"
