#include "DateText.h"
#include "SettingsKeys.h"
#include "SettingsPanel.h"
#include "SettingsStore.h"
#include "SettingsTransfer.h"
#include "StoredValues.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// The panel as plain state, recording each change handling it would run.
class PanelState : public SettingsPanel {
public:
    bool isRunAtStartupSelected() const override { return run; }
    bool isSysTrayChecked() const override { return sysTray; }
    int selectedSetOption() const override { return setOption; }
    void selectRunAtStartup(bool value) override
    {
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
        if (option != setOption)
            changes << QStringLiteral("set%1").arg(option);
        setOption = option;
    }
    void selectTimeItems(const QString& h, const QString& m, const QString& s) override
    {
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
        const QString path = dir.filePath("Omenday/Omenday.ini");
        SettingsStore store(path);
        store.WriteSetting(SettingsKeys::Hour, "13");
        const QString onDisk = readFile(path);
        QVERIFY2(onDisk.contains("[Settings]"), qPrintable(onDisk));
        QVERIFY2(onDisk.contains("Hour=13"), qPrintable(onDisk));
        QCOMPARE(SettingsStore(path).ReadSetting(SettingsKeys::Hour), QString("13"));
    }

    void readsSeeAValueEditedByHand()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        SettingsStore store(path);
        store.WriteSetting(SettingsKeys::Minute, "5");
        QTest::qWait(1100); // a later modification time than the store has seen
        writeFile(path, "[Settings]\nMinute=42\n");
        QCOMPARE(store.ReadSetting(SettingsKeys::Minute), QString("42"));
    }

    void severalKeysAtOnceSeeTheFileAsItIsNow()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        SettingsStore store(path);
        store.WriteSetting(SettingsKeys::Hour, "7");
        writeFile(path, "[Settings]\nHour=9\nSecond=30\n");
        const QStringList keys = {SettingsKeys::Hour, SettingsKeys::Minute, SettingsKeys::Second};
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
        store.WriteSetting(SettingsKeys::Hour, "7");
        writeFile(path, byHand);
        store.WriteSetting(SettingsKeys::Hour, written);
        QCOMPARE(readFile(path) != QString::fromUtf8(byHand), rewritten);
        QCOMPARE(SettingsStore(path).ReadSetting(SettingsKeys::Hour, "absent"), written);
    }

    void missingKeyYieldsTheDefault()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.filePath("s.ini"));
        QCOMPARE(store.ReadSetting("Hour", ""), QString());
        QCOMPARE(store.ReadSetting("SystemTray", "False"), QString("False"));
    }

    void textWithCommasReadsBackAsWritten()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.filePath("s.ini"));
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
        QCOMPARE(told, QStringList{path});
    }

    void unparsableFileIsKeptAsideAndReadableKeysStay()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        writeFile(path,
                  QByteArray("[Settings]\nHour=9\n") + QByteArray("\x00\xff=\xfe\n[", 6) + "\n");
        SettingsStore store(path);
        QCOMPARE(store.ReadSetting("Hour"), QString("9"));
        const QStringList aside = QDir(dir.path()).entryList({"s.ini.unreadable-*"});
        QCOMPARE(aside.size(), 1);
    }

    void storedValueReaders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exactlyTrue");
        QTest::addColumn<bool>("looseBool");
        QTest::addColumn<int>("card"); // 0: not a card index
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
        SaveSettings(store, panel);
        QCOMPARE(store.ReadSetting("AutorunStartUp"), QString("True"));
        QCOMPARE(store.ReadSetting("SystemTray"), QString("True"));
        const QStringList expected{"False", "False", "False", "True", "False"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(store.ReadSetting(SettingsKeys::SetKeys[i]), expected[i]);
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
        QCOMPARE(panel.changes, (QStringList{"chkSysTray", "optRun", "set2"}));
        QCOMPARE(panel.setOption, 2);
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
        QCOMPARE(panel.setOption, 4);
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
