#include "Launchers.h"
#include "StoredForms.h"
#include "settings/SettingsKeys.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>

// The real program killed with SIGKILL at any moment of its start and of its writes: the
// settings file stays whole, each key holding its old value or one the program writes, and the
// next start runs normally, with nothing left behind that blocks it.
namespace {
using StoredForms::readFile;
using StoredForms::writeFile;

using namespace StoredForms;

enum class Moment {
    FirstStart,   // the first-start defaults being written
    MendingStart, // a start writing sound values over hand-edited ones
    Shutdown,     // the settings saved on SIGTERM
    Any,          // anywhere in a start whose daily draw is due
};

QString isoDate(int daysFromToday)
{
    return QDate::currentDate().addDays(daysFromToday).toString(Qt::ISODate);
}

// A store as a start leaves it, with `overrides` typed in by hand.
QByteArray settledStore(const QMap<QString, QString>& overrides = {})
{
    using namespace SettingsKeys;
    QMap<QString, QString> values = {{Card, "4"},
                                     {Date, isoDate(1)},
                                     {Hour, "7"},
                                     {Minute, "0"},
                                     {Second, "0"},
                                     {SelectedRuneGold, True},
                                     {SelectedRuneIce, False},
                                     {SelectedRuneJade, False},
                                     {SelectedRuneSpirit, False},
                                     {SelectedRuneStone, False},
                                     {AutorunStartUp, False},
                                     {SystemTray, False},
                                     {DurationKey, ScrambleText(isoDate(0))}};
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        values.insert(it.key(), it.value());
    QByteArray file = "[Settings]\n";
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        file += it.key().toUtf8() + '=' + it.value().toUtf8() + '\n';
    return file;
}

void prepare(const ProgramFolders& folders, Moment moment)
{
    using namespace SettingsKeys;
    switch (moment) {
    case Moment::FirstStart:
        QFile::remove(folders.settingsPath());
        break;
    case Moment::MendingStart:
        QVERIFY(writeFile(
            folders.settingsPath(),
            settledStore({{Card, "x"}, {Hour, "99"}, {Minute, "-1"}, {Date, "no date"}})));
        break;
    case Moment::Shutdown:
        QVERIFY(writeFile(folders.settingsPath(), settledStore()));
        break;
    case Moment::Any:
        QVERIFY(writeFile(folders.settingsPath(), settledStore({{Date, isoDate(-1)}})));
        break;
    }
}

QDate readDate(const QString& text)
{
    return DateText(QLocale::c()).fromText(text);
}

bool isNearToday(QDate date, int firstDay, int lastDay)
{
    const qint64 days = QDate::currentDate().daysTo(date);
    return date.isValid() && days >= firstDay && days <= lastDay;
}

// A value this program could have written under `key` in any of the runs here (a day of slack
// either side for a run across midnight).
bool isNewValue(const QString& key, const QString& value)
{
    using namespace SettingsKeys;
    if (key == Hour)
        return value == "0" || value == "7";
    if (key == Minute || key == Second)
        return value == "0";
    if (key == Card)
        return isNumberIn(value, 1, 25);
    if (key == Date)
        return isNearToday(readDate(value), -1, 2);
    if (key == DurationKey)
        return isNearToday(readDate(UnscrambleText(value)), -1, 1);
    return value == True || value == False;
}

// The settings folder after a kill: the file parses, no key is lost, each holds its old value or
// a new one, and nothing else lies there but what an interrupted write may leave.
void verifyWhole(const ProgramFolders& folders, const QMap<QString, QString>& before)
{
    const Parsed parsed = parsedCopy(folders.settingsPath());
    QVERIFY2(parsed.readable, "the settings file does not parse");
    const QMap<QString, QString> after = parsed.settings();
    for (const QString& key : before.keys())
        QVERIFY2(after.contains(key), qPrintable(key + " was lost"));
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        QVERIFY2(allKeys().contains(it.key()), qPrintable("unknown key " + it.key()));
        QVERIFY2(it.value() == before.value(it.key()) || isNewValue(it.key(), it.value()),
                 qPrintable(it.key() + " = " + it.value()));
    }
    // The single-instance lock, and the copy a write makes just before it replaces the file, are
    // all a kill can leave.
    static const QRegularExpression leftover(
        QStringLiteral("^ZellFreeOmenday\\.(lock|ini|ini\\.[A-Za-z0-9]{6})$"));
    for (const QString& name : QDir(folders.settingsFolder()).entryList(QDir::Files))
        QVERIFY2(leftover.match(name).hasMatch(), qPrintable(name));
}

// Drops a line of the file, so that the key coming back proves the program wrote it.
void dropKeys(const QString& path, const QStringList& keys)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray kept;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString key = QString::fromUtf8(line.left(line.indexOf('=')));
        if (!line.isEmpty() && !keys.contains(key))
            kept += line + '\n';
    }
    file.close();
    QVERIFY(writeFile(path, kept));
}

// A start after the kill takes the single-instance lock, runs its start, and on SIGTERM saves
// the settings and ends with exit code 0, leaving a whole store and no lock behind.
void verifyNextStartRuns(const ProgramFolders& folders)
{
    using namespace SettingsKeys;
    dropKeys(folders.settingsPath(), {AutorunStartUp, SystemTray}); // written back on SIGTERM
    // Copies a killed write left are removed only beside a whole file: a first write killed
    // leaves no file, and its copy stays until a start finds the file whole.
    const bool wasWhole = QFile::exists(folders.settingsPath());

    ProgramProcess program = startOn(folders);
    QVERIFY2(waitUntilHoldingTheLock(*program, folders, 20000),
             qPrintable("the next start did not run: " + program->readAll()));
    sendSignal(*program, SIGTERM);
    QVERIFY2(waitForEnd(*program, 20000),
             qPrintable("the next start did not end on SIGTERM: " + program->readAll()));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QVERIFY2(program->exitCode() == 0, qPrintable(program->readAll()));

    const Parsed parsed = parsedCopy(folders.settingsPath());
    QVERIFY(parsed.readable);
    const QMap<QString, QString> stored = parsed.settings();
    for (const QString& key :
         {Hour, Minute, Second, Date, Card, SelectedRuneGold, SelectedRuneIce, SelectedRuneJade,
          SelectedRuneSpirit, SelectedRuneStone, AutorunStartUp, SystemTray, DurationKey})
        QVERIFY2(stored.contains(key) && isSound(key, stored[key], DateText(QLocale::c())),
                 qPrintable(key + " = " + stored.value(key)));
    // The start removes the copies a killed write left; nothing else is left behind.
    QStringList left = QDir(folders.settingsFolder()).entryList(QDir::Files | QDir::Hidden);
    static const QRegularExpression copy(
        QStringLiteral("^ZellFreeOmenday\\.ini\\.[A-Za-z0-9]{6}$"));
    if (!wasWhole)
        left.removeIf([](const QString& name) { return copy.match(name).hasMatch(); });
    QCOMPARE(left, QStringList{"ZellFreeOmenday.ini"});
}
} // namespace

class TestCrashDurability : public QObject {
    Q_OBJECT

private slots:
    void killedAtAnyMoment_data()
    {
        QTest::addColumn<Moment>("moment");
        QTest::addColumn<int>("longestDelayMs");
        // From the start, or from SIGTERM for the shutdown; the start's writes come within the
        // first tens of milliseconds.
        QTest::newRow("first start") << Moment::FirstStart << 150;
        QTest::newRow("start mending hand-edited values") << Moment::MendingStart << 150;
        QTest::newRow("saving on SIGTERM") << Moment::Shutdown << 100;
        QTest::newRow("any moment of a start that draws") << Moment::Any << 300;
    }

    void killedAtAnyMoment()
    {
        QFETCH(Moment, moment);
        QFETCH(int, longestDelayMs);
        ProgramFolders folders;
        QRandomGenerator delays(quint32(moment) + 1);
        for (int kill = 0; kill < 10; ++kill) {
            prepare(folders, moment);
            const QMap<QString, QString> before = parsedCopy(folders.settingsPath()).settings();
            const int delayUs = delays.bounded(longestDelayMs * 1000);

            ProgramProcess program = startOn(folders);
            if (moment == Moment::Shutdown) {
                QVERIFY(waitUntilHoldingTheLock(*program, folders));
                sendSignal(*program, SIGTERM);
            }
            QThread::usleep(delayUs);
            sendSignal(*program, SIGKILL);
            QVERIFY(waitForEnd(*program, 10000));

            const QString round = QStringLiteral("kill %1 after %2 us").arg(kill).arg(delayUs);
            verifyWhole(folders, before);
            if (QTest::currentTestFailed())
                qWarning("%s", qPrintable(round));
            QVERIFY(!QTest::currentTestFailed());
            verifyNextStartRuns(folders);
            if (QTest::currentTestFailed())
                qWarning("%s", qPrintable(round));
            QVERIFY(!QTest::currentTestFailed());
        }
    }

    // What a kill can leave, each laid down as the kill leaves it.
    void leftoversOfAKilledCopy_data()
    {
        QTest::addColumn<QString>("leftover"); // relative to the test's folders
        QTest::addColumn<QByteArray>("content");
        QProcess gone;
        gone.start("true");
        gone.waitForStarted();
        const qint64 deadPid = gone.processId();
        gone.waitForFinished();
        const QByteArray deadOwner = QByteArray::number(deadPid) + "\nZellFreeOmenday\n" +
                                     QSysInfo::machineHostName().toUtf8() + "\n";
        // Killed between creating a lock file and writing its owner into it.
        QTest::newRow("empty single-instance lock")
            << "config/ZellFreeOmenday/ZellFreeOmenday.lock" << QByteArray();
        QTest::newRow("empty settings lock")
            << "config/ZellFreeOmenday/ZellFreeOmenday.ini.lock" << QByteArray();
        // Killed while holding them.
        QTest::newRow("single-instance lock of a killed copy")
            << "config/ZellFreeOmenday/ZellFreeOmenday.lock" << deadOwner;
        QTest::newRow("settings lock of a killed copy")
            << "config/ZellFreeOmenday/ZellFreeOmenday.ini.lock" << deadOwner;
        // Killed between writing the new file and putting it in place.
        QTest::newRow("copy of the settings before its rename")
            << "config/ZellFreeOmenday/ZellFreeOmenday.ini.Qx3vTb" << settledStore();
    }

    void leftoversOfAKilledCopy()
    {
        QFETCH(QString, leftover);
        QFETCH(QByteArray, content);
        ProgramFolders folders;
        QVERIFY(writeFile(folders.settingsPath(), settledStore()));
        QVERIFY(
            writeFile(QFileInfo(folders.runtimeFolder()).absolutePath() + "/" + leftover, content));
        verifyNextStartRuns(folders);
    }
};

QTEST_GUILESS_MAIN(TestCrashDurability)
#include "tst_crashdurability.moc"
