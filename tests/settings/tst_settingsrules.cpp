/*
 * Checks the settings rules on a real SettingsStore without the rest of the program: the table of
 * keys, what a first start writes and how it is recognised, how stored time fields are mended, how
 * each flag is read, the picture-set table and ValidateDate. The Store helper writes and reads
 * lists of keys in one call. A null value means the key is not written, and "(missing)" marks a
 * key that was never written.
 */
#include "settings/PictureSets.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "settings/StoredDefaults.h"
#include "settings/ValidateDate.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// The settings rules on a real store in a temporary folder, without a program around them.
namespace {
// In the order of PictureSets::Table, so set option i pairs with SetKeys[i].
const QStringList SetKeys = {"SelectedRuneGold", "SelectedRuneIce", "SelectedRuneJade",
                             "SelectedRuneSpirit", "SelectedRuneStone"};

// dir is declared first so the store's file lies in a folder that already exists.
struct Store {
    QTemporaryDir dir;
    SettingsStore store{dir.filePath("s.ini")};
    void write(const QStringList& keys, const QStringList& values)
    {
        for (int i = 0; i < keys.size(); ++i) {
            // A null entry leaves the key missing, while an empty string is written as an empty
            // value; the rows use both.
            if (!values[i].isNull())
                store.WriteSetting(keys[i], values[i]);
        }
    }
    QStringList read(const QStringList& keys) const
    {
        QStringList values;
        for (const QString& key : keys)
            values << store.ReadSetting(key, "(missing)");
        return values;
    }
};
} // namespace

class TestSettingsRules : public QObject {
    Q_OBJECT

private slots:
    void theTableHoldsEveryKeyOnce()
    {
        const QStringList specified = {"Hour",
                                       "Minute",
                                       "Second",
                                       "Date",
                                       "Card",
                                       "SelectedRuneGold",
                                       "SelectedRuneIce",
                                       "SelectedRuneJade",
                                       "SelectedRuneSpirit",
                                       "SelectedRuneStone",
                                       "AutorunStartUp",
                                       "SystemTray",
                                       "RunAtSysTray",
                                       "Duration"};
        QStringList keys;
        for (const SettingsTable::Setting& setting : SettingsTable::Table)
            keys << setting.key;
        // A set smaller than the list means some key appears twice; the sorted lists then check
        // that the keys are exactly the fourteen expected.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
        keys.sort();
        QStringList expected = specified;
        expected.sort();
        QCOMPARE(keys, expected);
    }

    void firstStartWritesTheDefaults_data()
    {
        QTest::addColumn<int>("selectedSet");
        QTest::addColumn<QStringList>("setValues");
        QTest::newRow("Gold, as the window is made")
            << 0 << QStringList{"True", "False", "False", "False", "False"};
        QTest::newRow("Spirit") << 3 << QStringList{"False", "False", "False", "True", "False"};
    }

    void firstStartWritesTheDefaults()
    {
        QFETCH(int, selectedSet);
        QFETCH(QStringList, setValues);
        Store s;
        // A new store has no Hour, so it counts as a first start until writeFirstStart runs.
        QVERIFY(StoredDefaults::isFirstStart(s.store));
        StoredDefaults::writeFirstStart(s.store, "12/13/2026", selectedSet);
        QVERIFY(!StoredDefaults::isFirstStart(s.store));
        const QStringList times = {"Date", "Hour", "Minute", "Second", "Card"};
        // The defaults: the given date, display time 7:00:00 and card 1; selectedSet picks the
        // only True flag, Gold for 0.
        QCOMPARE(s.read(times), (QStringList{"12/13/2026", "7", "0", "0", "1"}));
        QCOMPARE(s.read(SetKeys), setValues);
        // These appear only when the panel first writes them.
        const QStringList unwritten = {"AutorunStartUp", "SystemTray", "RunAtSysTray"};
        QCOMPARE(s.read(unwritten), QStringList(3, "(missing)"));
        // Ten writes: one each for Date, Hour, Minute, Second and Card and one for each of the
        // five set flags, and nothing more.
        QCOMPARE(s.store.writeCount(), times.size() + SetKeys.size());
    }

    void isFirstStart_data()
    {
        QTest::addColumn<QString>("hour"); // null: missing
        QTest::addColumn<bool>("first");
        // Only a missing or empty Hour means a first start; any other text, even "x", means the
        // program has started before, and a stored Card alone does not change that.
        QTest::newRow("missing") << QString() << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("seven") << "7" << false;
        QTest::newRow("hand-edited words") << "x" << false;
    }

    void isFirstStart()
    {
        QFETCH(QString, hour);
        QFETCH(bool, first);
        Store s;
        s.store.WriteSetting("Card", "4");
        if (!hour.isNull())
            s.store.WriteSetting("Hour", hour);
        QCOMPARE(StoredDefaults::isFirstStart(s.store), first);
    }

    void mendStoredTime_data()
    {
        QTest::addColumn<QStringList>("stored"); // "Hour", "Minute", "Second"; null: missing
        QTest::addColumn<QStringList>("mended");
        QTest::addColumn<int>("writes");
        // Each field is mended on its own and written only if its text changes: "07" becomes "7"
        // with one write, and sound values need none.
        QTest::newRow("sound") << QStringList{"7", "0", "30"} << QStringList{"7", "0", "30"} << 0;
        QTest::newRow("last items")
            << QStringList{"23", "59", "59"} << QStringList{"23", "59", "59"} << 0;
        QTest::newRow("leading zero and blanks")
            << QStringList{"07", " 5", "009"} << QStringList{"7", "5", "9"} << 3;
        // Out of range, signed, non-numeric or empty fields fall back to 7, 0 and 0; "+5" is
        // rejected although it reads as a number.
        QTest::newRow("out of range")
            << QStringList{"24", "60", "99"} << QStringList{"7", "0", "0"} << 3;
        QTest::newRow("signs and words")
            << QStringList{"-1", "+5", "x"} << QStringList{"7", "0", "0"} << 3;
        // Missing minute and second are written as 0, two writes, and the sound hour is left as it
        // is.
        QTest::newRow("minute and second missing")
            << QStringList{"9", QString(), QString()} << QStringList{"9", "0", "0"} << 2;
        QTest::newRow("empty") << QStringList{"", "", ""} << QStringList{"7", "0", "0"} << 3;
        // An hour too large for an int is unreadable and becomes 7, one write; the other two are
        // sound.
        QTest::newRow("huge number")
            << QStringList{"99999999999999999999", "1", "2"} << QStringList{"7", "1", "2"} << 1;
    }

    void mendStoredTime()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, mended);
        QFETCH(int, writes);
        const QStringList keys = {"Hour", "Minute", "Second"};
        Store s;
        s.write(keys, stored);
        // Written before the count is taken, so only the mending writes are counted.
        s.store.WriteSetting("Card", "x"); // not a time key: left for the draw to mend
        const int before = s.store.writeCount();
        StoredDefaults::mendStoredTime(s.store);
        QCOMPARE(s.read(keys), mended);
        QCOMPARE(s.store.writeCount() - before, writes);
        QCOMPARE(s.store.ReadSetting("Card"), QString("x"));
    }

    void flagsAreReadByTheirForm_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored"); // null: missing
        QTest::addColumn<bool>("flag");
        // SystemTray and RunAtSysTray are true only for the exact text "True"; "true" and "1" read
        // false.
        for (const char* key : {"SystemTray", "RunAtSysTray"}) {
            QTest::addRow("%s True", key) << key << "True" << true;
            QTest::addRow("%s true", key) << key << "true" << false;
            QTest::addRow("%s 1", key) << key << "1" << false;
            QTest::addRow("%s missing", key) << key << QString() << false;
        }
        // AutorunStartUp is read loosely: "True", "true" and "-1" are true, while "0", "yes" and a
        // missing key are false.
        QTest::newRow("AutorunStartUp True") << "AutorunStartUp"
                                             << "True" << true;
        QTest::newRow("AutorunStartUp true") << "AutorunStartUp"
                                             << "true" << true;
        QTest::newRow("AutorunStartUp -1") << "AutorunStartUp"
                                           << "-1" << true;
        QTest::newRow("AutorunStartUp 0") << "AutorunStartUp"
                                          << "0" << false;
        QTest::newRow("AutorunStartUp yes") << "AutorunStartUp"
                                            << "yes" << false;
        QTest::newRow("AutorunStartUp missing") << "AutorunStartUp" << QString() << false;
    }

    void flagsAreReadByTheirForm()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(bool, flag);
        Store s;
        if (!stored.isNull())
            s.store.WriteSetting(key, stored);
        QCOMPARE(SettingsTable::readFlag(s.store, key), flag);
    }

    void pictureSetsNameTheirKeyAndFolder()
    {
        const QStringList names = {"Gold", "Ice", "Jade", "Spirit", "Stone"};
        // Five sets, and entry i has enum value i, its name, key SetKeys[i] and the lower-cased
        // name as folder, e.g. "Gold" with folder "gold".
        QCOMPARE(PictureSets::Table.size(), std::size_t(5));
        for (int i = 0; i < 5; ++i) {
            const PictureSet& set = PictureSets::Table[i];
            QCOMPARE(int(set.set), i); // the enum indexes the table
            QCOMPARE(set.name, names[i]);
            QCOMPARE(set.key, SetKeys[i]);
            QCOMPARE(set.folder, names[i].toLower());
        }
    }

    void validateDate_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("passes");
        // 29 February passes in any year: the lists hold no year the check looks at.
        const int lastDay[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int month = 1; month <= 12; ++month) {
            for (int day : {1, 28, 29, 30, 31})
                QTest::addRow("%d/%d", month, day) << day << month << (day <= lastDay[month - 1]);
        }
    }

    void validateDate()
    {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(bool, passes);
        // ValidateDate takes the day first, then the month.
        QCOMPARE(ValidateDate(day, month), passes);
    }
};

QTEST_GUILESS_MAIN(TestSettingsRules)
#include "tst_settingsrules.moc"
