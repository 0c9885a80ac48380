#include "Launchers.h"
#include "StoredForms.h"
#include "settings/SettingsKeys.h"
#include "support/Controls.h"
#include "support/ProgramFixture.h"
#include "support/SmallFilesystem.h"
#include "ui/frmMain.h"

#include <QComboBox>
#include <QTest>

// The settings folder on a disk that is full, or has a block to spare for the single-instance
// lock and none for the settings: the file is never replaced by less than it held, the user is
// told once, naming the file, and the program runs on; a save on SIGTERM ends quietly.
namespace {
using StoredForms::readFile;
using StoredForms::writeFile;

using namespace StoredForms;

// Settings as a start leaves them on 13 December 2026 (nothing due), `dropped` keys left out.
QByteArray settledStore(const QStringList& dropped = {})
{
    using namespace SettingsKeys;
    const QList<std::pair<QString, QString>> lines = {{AutorunStartUp, False},
                                                      {Card, "4"},
                                                      {Date, "12/14/2026"},
                                                      {Hour, "7"},
                                                      {Minute, "0"},
                                                      {Second, "0"},
                                                      {SelectedRuneGold, False},
                                                      {SelectedRuneIce, True},
                                                      {SelectedRuneJade, False},
                                                      {SelectedRuneSpirit, False},
                                                      {SelectedRuneStone, False},
                                                      {SystemTray, False},
                                                      {DurationKey, ScrambleText("12/13/2026")}};
    QByteArray file = "[Settings]\n";
    for (const auto& [key, value] : lines) {
        if (!dropped.contains(key))
            file += key.toUtf8() + '=' + value.toUtf8() + '\n';
    }
    return file;
}

// Only the settings file (when there was one) and the single-instance lock lie in the folder.
void verifyNothingElseLeft(const QString& folder, bool fileExpected, bool lockExpected)
{
    QStringList expected;
    if (lockExpected)
        expected << "ZellFreeOmenday.lock";
    if (fileExpected)
        expected << "ZellFreeOmenday.ini";
    QStringList left = QDir(folder).entryList(QDir::Files, QDir::Name);
    expected.sort();
    QCOMPARE(left, expected);
}
} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT

private slots:
    void inTheRunningProgram_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::newRow("first start") << "first start";
        QTest::newRow("start mending a hand-edited value") << "repair";
        QTest::newRow("a change in the panel") << "panel";
    }

    void inTheRunningProgram()
    {
        QFETCH(QString, moment);
        ProgramFixture f;
        SmallFilesystem disk(f.settingsFolder(), 256);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNotMounted()));
        QByteArray before;
        if (moment == "repair")
            before = settledStore().replace("Hour=7", "Hour=99");
        else if (moment == "panel")
            before = settledStore();
        if (!before.isEmpty())
            QVERIFY(writeFile(f.settingsPath(), before));
        // One block for the single-instance lock; none for the settings after it.
        QVERIFY(disk.leaveFree(moment == "panel" ? 8 : 1));

        QVERIFY(f.start());
        if (moment == "panel") {
            QVERIFY(f.messages.shown.isEmpty());
            QVERIFY(disk.leaveFree(0));
            openSettingsPanel(f.program->mainWindow());
            control<QComboBox>(f.program->mainWindow(), "cboHour")->setCurrentIndex(9);
            control<QComboBox>(f.program->mainWindow(), "cboHour")->setCurrentIndex(10);
        }

        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY2(f.messages.texts().first().contains(f.settingsPath()),
                 qPrintable(f.messages.texts().first()));
        QVERIFY(f.program->mainWindow()->isVisible());
        QCOMPARE(readFile(f.settingsPath()), before);
        verifyNothingElseLeft(f.settingsFolder(), !before.isEmpty(), true);
        f.program.reset(); // before its disk goes
    }

    // The save on SIGTERM writes two keys the file lacks; with no room, the file stays as it was
    // and the program still ends at once, with no box to hold the logout up.
    void aSaveOnSigtermThatCannotLandEndsQuietly()
    {
        ProgramFolders folders;
        SmallFilesystem disk(folders.settingsFolder(), 256);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNotMounted()));
        using namespace SettingsKeys;
        const QByteArray before = settledStore({AutorunStartUp, SystemTray});
        QVERIFY(writeFile(folders.settingsPath(), before));
        QVERIFY(disk.leaveFree(1));

        ProgramProcess program = startOn(folders);
        QVERIFY(waitUntilHoldingTheLock(*program, folders));
        sendSignal(*program, SIGTERM);
        QVERIFY2(waitForEnd(*program, 20000), qPrintable(program->readAll()));
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(program->exitCode(), 0);
        QCOMPARE(readFile(folders.settingsPath()), before);
        verifyNothingElseLeft(folders.settingsFolder(), true, false);
    }
};

QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
