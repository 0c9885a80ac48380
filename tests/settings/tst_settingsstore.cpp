/*
 * Checks SettingsStore on real files in temporary folders, together with the value readers,
 * DateText and the panel load and save built on it. The store cases cover writes that reach disk
 * at once under [Settings], reads that follow hand edits, and writes that leave the file alone
 * when the value is already there. They also cover a single failure report naming the file, values
 * and foreign keys that survive a rewrite, links, full disks, and what opening does with leftover
 * copies and unparsable files. readFile compares raw bytes and readBack what QSettings parses, so
 * a test can tell a rewrite from a change of content.
 */
#include "settings/DateText.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsPanel.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTransfer.h"
#include "settings/StoredValues.h"
#include "support/SmallFilesystem.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty text, so a missing file compares as "" rather
    // than failing here.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void writeFile(const QString& path, const QByteArray& content)
{
    // Creates missing folders first; tests also use this to put a folder where the settings file
    // would go.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failing QVERIFY here marks the test failed but returns only from this helper.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Every key and value as QSettings reads the file.
QMap<QString, QVariant> readBack(const QString& path)
{
    // Keys come back as "Group/key", e.g. "Settings/Hour", and typed entries as their QVariant
    // types.
    QSettings file(path, QSettings::IniFormat);
    QMap<QString, QVariant> values;
    for (const QString& key : file.allKeys())
        values.insert(key, file.value(key));
    return values;
}

const QStringList SetKeys = {"SelectedRuneGold", "SelectedRuneIce", "SelectedRuneJade",
                             "SelectedRuneSpirit", "SelectedRuneStone"};

QByteArray settledFile()
{
    // Twelve keys under [Settings], with no RunAtSysTray, so a write of that key adds a line.
    return "[Settings]\nAutorunStartUp=False\nCard=4\nDate=12/20/2026\nHour=7\nMinute=0\n"
           "Second=0\nSelectedRuneGold=False\nSelectedRuneIce=True\nSelectedRuneJade=False\n"
           "SelectedRuneSpirit=False\nSelectedRuneStone=False\nSystemTray=False\n";
}

// The panel as plain state, recording each change handling it would run.
class PanelState : public SettingsPanel {
public:
    bool isRunAtStartupSelected() const override { return run; }
    bool isSysTrayChecked() const override { return sysTray; }
    int selectedSetOption() const override { return setOption; }
    void selectRunAtStartup(bool value) override
    {
        // A change is recorded only when the value differs, so the list holds what change handling
        // would run; the LoadSettings tests compare it in order.
        if (value != run)
            changes << (value ? "optRun" : "optDontRun");
        run = value;
    }
    void setSysTrayChecked(bool value) override
    {
        if (value != sysTray)
            changes << "chkSysTray";
        sysTray = value;
    }
    void selectSetOption(int option) override
    {
        // Recorded as "set" and the option number, e.g. option 2 as "set2".
        if (option != setOption)
            changes << QStringLiteral("set%1").arg(option);
        setOption = option;
    }
    void selectTimeItems(const QString& h, const QString& m, const QString& s) override
    {
        // The time items are kept as the texts given, with no change recorded.
        hour = h;
        minute = m;
        second = s;
    }

    bool run = false;
    bool sysTray = false;
    int setOption = 0;
    QString hour, minute, second;
    QStringList changes;
};
} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    void writesReachTheDiskAtOnce()
    {
        QTemporaryDir dir;
        // The file sits in a subfolder that does not exist yet, so the first write must create it.
        const QString path = dir.filePath("Omenday/Omenday.ini");
        SettingsStore store(path);
        store.WriteSetting("Hour", "13");
        const QString onDisk = readFile(path);
        // The raw text shows the key under a [Settings] header; a second store then reads it back
        // from disk.
        QVERIFY2(onDisk.contains("[Settings]"), qPrintable(onDisk));
        QVERIFY2(onDisk.contains("Hour=13"), qPrintable(onDisk));
        QCOMPARE(SettingsStore(path).ReadSetting("Hour"), QString("13"));
    }

    void readsSeeAValueEditedByHand()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        SettingsStore store(path);
        store.WriteSetting("Minute", "5");
        QTest::qWait(1100); // a later modification time than the store has seen
        writeFile(path, "[Settings]\nMinute=42\n");
        // ReadSetting rereads the changed file rather than returning the value it wrote itself.
        QCOMPARE(store.ReadSetting("Minute"), QString("42"));
    }

    void severalKeysAtOnceSeeTheFileAsItIsNow()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        SettingsStore store(path);
        store.WriteSetting("Hour", "7");
        writeFile(path, "[Settings]\nHour=9\nSecond=30\n");
        const QStringList keys = {"Hour", "Minute", "Second"};
        // All three keys come from the file as edited, with "" for the missing Minute; the
        // expected readCount of 3 is one per key.
        QCOMPARE(store.readSettings(keys), (QStringList{"9", "", "30"}));
        QCOMPARE(store.readCount(), 3);
    }

    // The store has written "7" itself; then the file is edited by hand (a comment QSettings
    // would drop shows whether it was rewritten) and "Hour" is written again.
    void writingTheValueOnDiskLeavesTheFileAlone_data()
    {
        QTest::addColumn<QByteArray>("byHand");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("the value on disk")
            << QByteArray("[Settings]\n; by hand\nHour=7\n") << "7" << false;
        QTest::newRow("changed by hand since")
            << QByteArray("[Settings]\n; by hand\nHour=9\n") << "7" << true;
        QTest::newRow("removed by hand since")
            << QByteArray("[Settings]\n; by hand\n") << "7" << true;
        QTest::newRow("an empty value for a missing key")
            << QByteArray("[Settings]\n; by hand\n") << "" << true;
    }

    void writingTheValueOnDiskLeavesTheFileAlone()
    {
        QFETCH(QByteArray, byHand);
        QFETCH(QString, written);
        QFETCH(bool, rewritten);
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        SettingsStore store(path);
        store.WriteSetting("Hour", "7");
        writeFile(path, byHand);
        store.WriteSetting("Hour", written);
        // Comparing the whole text with the hand-written bytes detects a rewrite, because
        // QSettings does not keep the "; by hand" comment.
        QCOMPARE(readFile(path) != QString::fromUtf8(byHand), rewritten);
        QCOMPARE(SettingsStore(path).ReadSetting("Hour", "absent"), written);
    }

    // The daily draw stores its date and card in one replace; values already on disk, in any
    // mix, still leave the file alone.
    void keysWrittenTogetherLandTogether()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        const QByteArray byHand("[Settings]\n; by hand\nCard=4\nDate=12/20/2026\nHour=7\n");
        writeFile(path, byHand);
        SettingsStore store(path);
        // Both values already stand on disk, so the bytes stay exactly as written by hand.
        store.WriteSettings({{"Date", "12/20/2026"}, {"Card", "4"}});
        QCOMPARE(readFile(path), QString::fromUtf8(byHand));

        // Date changes and Card does not: the file then holds both values, and Hour is kept.
        store.WriteSettings({{"Date", "12/21/2026"}, {"Card", "4"}});
        const QMap<QString, QVariant> written = readBack(path);
        QCOMPARE(written.value("Settings/Date"), QVariant("12/21/2026"));
        QCOMPARE(written.value("Settings/Card"), QVariant("4"));
        QCOMPARE(written.value("Settings/Hour"), QVariant("7"));
        // Two calls of two keys make 4, counted even for the first call that left the file alone.
        QCOMPARE(store.writeCount(), 4);
    }

    void missingKeyYieldsTheDefault()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.filePath("s.ini"));
        // A missing key returns the given default, here an empty one.
        QCOMPARE(store.ReadSetting("Hour", ""), QString());
        QCOMPARE(store.ReadSetting("SystemTray", "False"), QString("False"));
    }

    void textWithCommasReadsBackAsWritten()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.filePath("s.ini"));
        // Unquoted commas would make QSettings read a list; the value must come back as the same
        // single string.
        store.WriteSetting("Date", "Dec 13, 2026");
        QCOMPARE(SettingsStore(dir.filePath("s.ini")).ReadSetting("Date"), QString("Dec 13, 2026"));
    }

    void unwritableStoreIsToldOnceNamingTheFile()
    {
        QTemporaryDir dir;
        // A file where the settings folder should be: no write can succeed, even as root.
        writeFile(dir.filePath("blocked"), "not a folder");
        const QString path = dir.filePath("blocked/s.ini");
        SettingsStore store(path);
        QStringList told;
        store.setWriteFailureHandler([&](const QString& location) { told << location; });
        store.WriteSetting("Hour", "7");
        store.WriteSetting("Minute", "0");
        // Two failing writes produce only one report, and it names the settings file path.
        QCOMPARE(told, QStringList{path});
    }

    // Whatever a value holds, the file the store writes reads back to it.
    void valuesOfEveryFormReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks at the ends") << "  7 ";
        QTest::newRow("a date with a comma") << "Dec 13, 2026";
        QTest::newRow("INI syntax") << "a=b;c #d [e] \"f\" 'g'";
        QTest::newRow("backslashes") << "C:\\x\\";
        QTest::newRow("line breaks and tabs") << "a\nb\r\nc\td";
        // Split into separate literals so each hex escape stops before the next letter; "a" and
        // "F" are hex digits and would otherwise join the escape.
        QTest::newRow("control characters before hex digits") << QString("\x01"
                                                                         "a\x1f"
                                                                         "F\x7f");
        // A leading @ is how QSettings marks typed values, so this text must still come back as
        // plain text.
        QTest::newRow("a leading @") << "@Invalid()";
        QTest::newRow("percent signs") << "100%U0041%41";
        QTest::newRow("beyond ASCII") << QString::fromUtf8("Grüße, ᚠᚢᚦ \xF0\x9F\x8C\x99");
        QString everyByte;
        // Every character from 1 to 255; character 0 is left out.
        for (char16_t c = 1; c < 256; ++c)
            everyByte += QChar(c);
        QTest::newRow("every Latin-1 character") << everyByte;
    }

    void valuesOfEveryFormReadBackAsWritten()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        SettingsStore store(path);
        QStringList told;
        store.setWriteFailureHandler([&](const QString& location) { told << location; });
        store.WriteSetting("Date", value);
        // No failure may be reported for any of these values.
        QVERIFY(told.isEmpty());
        QCOMPARE(readBack(path).value("Settings/Date"), QVariant(value));
    }

    // Keys the program never writes, in forms QSettings reads, stay as they were.
    void handWrittenKeysOfOtherFormsSurviveAWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        // A key outside any group, a percent-encoded key, a list, a byte array, a rectangle, a
        // nested key and an @@ value sit beside the [Settings] group the store writes.
        writeFile(path, "top=1\n[General]\nplain=2\n[Other]\nlist=a, b,c\nodd%20key=x\n"
                        "bytes=@ByteArray(\\0\\x1\\xff)\nrect=@Rect(1 2 3 4)\n"
                        "nested\\key=@@at\nnothing=@Invalid()\n[Settings]\nHour=7\n");
        const QMap<QString, QVariant> before = readBack(path);
        // Confirms QSettings reads the typed values, so the comparison after the write also checks
        // their types.
        QCOMPARE(before.value("Other/rect"), QVariant(QRect(1, 2, 3, 4)));
        SettingsStore store(path);
        bool told = false;
        store.setWriteFailureHandler([&](const QString&) { told = true; });
        store.WriteSetting("Hour", "8");
        QVERIFY(!told);
        QMap<QString, QVariant> expected = before;
        // After the write only Settings/Hour may differ; every other key must parse to the same
        // value as before.
        expected.insert("Settings/Hour", "8");
        QCOMPARE(readBack(path), expected);
    }

    // A link is kept and the file it points at is written; a folder in the file's place is no
    // file to write, and is told.
    void aLinkedFileIsWrittenThroughItsLink()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("real/s.ini"), settledFile());
        QVERIFY(QFile::link(dir.filePath("real/s.ini"), dir.filePath("s.ini")));
        SettingsStore store(dir.filePath("s.ini"));
        store.WriteSetting("Hour", "9");
        // The link must still be a link, not replaced by a regular file holding the new content.
        QVERIFY(QFileInfo(dir.filePath("s.ini")).isSymLink());
        QCOMPARE(readBack(dir.filePath("real/s.ini")).value("Settings/Hour"), QVariant("9"));
        // Still twelve keys: Hour was replaced in place, not added.
        QCOMPARE(readBack(dir.filePath("real/s.ini")).size(), 12);
    }

    void aFolderInTheFilesPlaceIsToldAndLeftAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        // Writing a file inside s.ini makes s.ini a folder.
        writeFile(path + "/inside", "kept");
        SettingsStore store(path);
        QStringList told;
        store.setWriteFailureHandler([&](const QString& location) { told << location; });
        store.WriteSetting("Hour", "9");
        store.WriteSetting("Minute", "1");
        // Two writes, one report naming the path, and the folder's content untouched.
        QCOMPARE(told, QStringList{path});
        QCOMPARE(readFile(path + "/inside"), QString("kept"));
    }

    // On a disk with little or no room, every write leaves the file whole: all it held, or all
    // it held with the new value. A write that does not land is told, once.
    void aFullDiskNeverShortensTheFile_data()
    {
        QTest::addColumn<int>("freeBlocks");
        QTest::addColumn<int>("handKeys"); // lines added by hand, to make the file large
        QTest::newRow("no free block") << 0 << 0;
        QTest::newRow("one free block") << 1 << 0;
        QTest::newRow("a large file, room for a third of it") << 10 << 4000;
    }

    void aFullDiskNeverShortensTheFile()
    {
        QFETCH(int, freeBlocks);
        QFETCH(int, handKeys);
        QTemporaryDir dir;
        SmallFilesystem disk(dir.filePath("disk"), 1024);
        // Skipped, with the reason printed, where the small file system cannot be mounted.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNotMounted()));
        const QString path = dir.filePath("disk/Omenday/Omenday.ini");
        QByteArray content = settledFile();
        // Each added line is about 25 bytes, e.g. "Hand12=" and sixteen letters, so 4000 lines add
        // roughly 100 KB.
        for (int n = 0; n < handKeys; ++n)
            content += "Hand" + QByteArray::number(n) + "=" + QByteArray(16, 'h') + "\n";
        writeFile(path, content);
        QVERIFY(disk.leaveFree(freeBlocks));

        SettingsStore store(path);
        QStringList told;
        store.setWriteFailureHandler([&](const QString& location) { told << location; });
        // The expected map starts as the file parsed before any write and gains a value only when
        // that write landed.
        QMap<QString, QVariant> expected = readBack(path);
        const QList<QPair<QString, QString>> writes = {{"Hour", "8"},
                                                       {"SelectedRuneIce", "False"},
                                                       {"SelectedRuneGold", "True"},
                                                       {"RunAtSysTray", "True"},
                                                       {"Date", "12/21/2026"}};
        for (const auto& [key, value] : writes) {
            store.WriteSetting(key, value);
            const QMap<QString, QVariant> now = readBack(path);
            const bool landed = now.value("Settings/" + key) == QVariant(value);
            if (landed)
                expected.insert("Settings/" + key, value);
            QCOMPARE(now, expected);
            // While nothing has been reported, every write must have landed; once a failure is
            // reported, later writes are not held to this.
            QCOMPARE(told.isEmpty(), landed && told.isEmpty());
        }
        QVERIFY(told.size() <= 1);
        // With no free block, or a file too large for the room left, some write must fail and be
        // reported once, naming the file.
        if (freeBlocks == 0 || handKeys > 0)
            QCOMPARE(told, QStringList{path});
        // A failed write takes nothing with it.
        const QStringList left = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
        QCOMPARE(left, QStringList{"Omenday.ini"});
    }

    // Copies a killed write left beside the file go at the next opening, but only its own and
    // only beside a whole file: without one, a copy may be all that is left.
    void leftoverCopiesGoOnlyBesideAWholeFile_data()
    {
        QTest::addColumn<bool>("fileWhole");
        QTest::newRow("whole file") << true;
        QTest::newRow("no file") << false;
    }

    void leftoverCopiesGoOnlyBesideAWholeFile()
    {
        QFETCH(bool, fileWhole);
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        if (fileWhole)
            writeFile(path, settledFile());
        // Leftover copies are named s.ini plus a dot and six letters or digits; the others differ
        // in length, hold a "-", belong to another file, or are a lock or a set-aside unreadable
        // file.
        const QStringList copies = {"s.ini.Ab12Cd", "s.ini.ZZZZZZ"};
        const QStringList others = {"s.ini.Ab12C",  "s.ini.Ab12Cde",
                                    "s.ini.Ab-2Cd", "t.ini.Ab12Cd",
                                    "s.ini.lock",   "s.ini.unreadable-20261213-070000"};
        for (const QString& name : copies + others)
            writeFile(dir.filePath(name), "[Settings]\nHour=1\n");
        SettingsStore store(path);
        // With the file whole the copies are removed; without it they are all kept and no s.ini is
        // made.
        QStringList expected = others + (fileWhole ? QStringList{"s.ini"} : copies);
        expected.removeAll("s.ini.lock"); // a lock that names no owner goes too
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
    }

    void unparsableFileIsKeptAsideAndReadableKeysStay()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        // The size 6 keeps the embedded zero byte, which would otherwise end the array; these
        // bytes and the unclosed "[" make the file unparsable after a readable Hour.
        writeFile(path,
                  QByteArray("[Settings]\nHour=9\n") + QByteArray("\x00\xff=\xfe\n[", 6) + "\n");
        SettingsStore store(path);
        QCOMPARE(store.ReadSetting("Hour"), QString("9"));
        // Exactly one copy is set aside under the unreadable-* name.
        const QStringList aside = QDir(dir.path()).entryList({"s.ini.unreadable-*"});
        QCOMPARE(aside.size(), 1);
    }

    void storedValueReaders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exactlyTrue");
        QTest::addColumn<bool>("looseBool");
        QTest::addColumn<int>("card"); // 0: not a card index
        // isExactlyTrue accepts only "True"; toLooseBool accepts true in any case and any number
        // but zero, including "-1", "3.5" and one too large for an int; toCardIndex gives a value
        // only for whole numbers 1 to 25.
        QTest::newRow("True") << "True" << true << true << 0;
        QTest::newRow("true") << "true" << false << true << 0;
        QTest::newRow("TRUE") << "TRUE" << false << true << 0;
        QTest::newRow("False") << "False" << false << false << 0;
        QTest::newRow("empty") << "" << false << false << 0;
        QTest::newRow("blanks") << "   " << false << false << 0;
        QTest::newRow("zero") << "0" << false << false << 0;
        QTest::newRow("one") << "1" << false << true << 1;
        QTest::newRow("25") << "25" << false << true << 25;
        QTest::newRow("26") << "26" << false << true << 0;
        QTest::newRow("minus one") << "-1" << false << true << 0;
        QTest::newRow("letters") << "x" << false << false << 0;
        QTest::newRow("huge") << "99999999999999999999" << false << true << 0;
        QTest::newRow("non-ASCII") << "\u00e9t\u00e9" << false << false << 0;
        QTest::newRow("fraction") << "3.5" << false << true << 0;
    }

    void storedValueReaders()
    {
        QFETCH(QString, text);
        QFETCH(bool, exactlyTrue);
        QFETCH(bool, looseBool);
        QFETCH(int, card);
        QCOMPARE(StoredValues::isExactlyTrue(text), exactlyTrue);
        QCOMPARE(StoredValues::toLooseBool(text), looseBool);
        // value_or(0) turns "no index" into the 0 the card column uses.
        QCOMPARE(StoredValues::toCardIndex(text).value_or(0), card);
    }

    void datesRoundTripInEveryLocale_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char* name : {"en_US", "en_GB", "de_DE", "fr_FR", "ja_JP", "nl_NL", "sv_SE",
                                 "ru_RU", "it_IT", "es_ES", "pt_BR", "zh_CN", "ko_KR", "C"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void datesRoundTripInEveryLocale()
    {
        QFETCH(QString, locale);
        const DateText dates{QLocale(locale)};
        // Every locale's format must hold a four-digit year, because the test dates include 1999
        // and 2049, which a two-digit year could not tell apart from other centuries.
        QVERIFY2(dates.format().contains("yyyy"), qPrintable(dates.format()));
        for (const QDate date : {QDate(2026, 12, 13), QDate(2027, 1, 1), QDate(2028, 2, 29),
                                 QDate(2049, 7, 4), QDate(1999, 12, 31)}) {
            const QString text = dates.toText(date);
            QCOMPARE(dates.fromText(text), date);
        }
    }

    void dateReaderTriesOtherForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        // The en_US reader falls back from its own format to ISO; "12/13/26" reads as 2026 under
        // the own format, and 2/30 gives an invalid date.
        QTest::newRow("ISO") << "2026-12-13" << QDate(2026, 12, 13);
        QTest::newRow("US four digits") << "12/13/2026" << QDate(2026, 12, 13);
        QTest::newRow("two-digit year of the own format") << "12/13/26" << QDate(2026, 12, 13);
        QTest::newRow("garbage") << "tomorrow" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("impossible day") << "2/30/2026" << QDate();
    }

    void dateReaderTriesOtherForms()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        QCOMPARE(DateText(QLocale("en_US")).fromText(text), expected);
    }

    void saveSettingsWritesThePanelState()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.filePath("s.ini"));
        PanelState panel;
        panel.run = true;
        panel.sysTray = true;
        panel.setOption = 3;
        // setOption 3 makes Spirit the only True flag, and both checked flags are written as
        // "True".
        SaveSettings(store, panel);
        QCOMPARE(store.ReadSetting("AutorunStartUp"), QString("True"));
        QCOMPARE(store.ReadSetting("SystemTray"), QString("True"));
        const QStringList expected{"False", "False", "False", "True", "False"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(store.ReadSetting(SetKeys[i]), expected[i]);
        // SaveSettings leaves RunAtSysTray and the time keys unwritten, so they read back empty.
        QCOMPARE(store.ReadSetting("RunAtSysTray"), QString());
        QCOMPARE(store.ReadSetting("Hour"), QString());
    }

    void loadSettingsFollowsTheReadingRules()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.filePath("s.ini"));
        store.WriteSetting("SystemTray", "true");     // not exactly "True": unchecked
        store.WriteSetting("AutorunStartUp", "true"); // loose: selects optRun
        store.WriteSetting("SelectedRuneJade", "True");
        store.WriteSetting("SelectedRuneStone", "True"); // the earlier key wins
        store.WriteSetting("Hour", "7");
        store.WriteSetting("Minute", "0");
        store.WriteSetting("Second", "30");
        PanelState panel;
        panel.sysTray = true;
        LoadSettings(store, panel);
        // The tray box was checked and "true" unchecks it, the loose "true" selects optRun, and
        // Jade at option 2 is the earlier True flag; the list also fixes the order tray, startup
        // option, set.
        QCOMPARE(panel.changes, (QStringList{"chkSysTray", "optRun", "set2"}));
        QCOMPARE(panel.setOption, 2);
        // The stored texts reach selectTimeItems as they are.
        QCOMPARE(panel.hour + ":" + panel.minute + ":" + panel.second, QString("7:0:30"));
    }

    void loadSettingsKeepsTheSetWhenNoKeyIsTrue()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.filePath("s.ini"));
        store.WriteSetting("SelectedRuneIce", "true");
        PanelState panel;
        panel.setOption = 4;
        LoadSettings(store, panel);
        // No flag is exactly "True", so the set option is not touched and stays 4.
        QCOMPARE(panel.setOption, 4);
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
