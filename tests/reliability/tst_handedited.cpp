/*
 * Runs the program on settings files edited by hand and checks that it starts, shows a catalogue
 * rune and writes only forms it writes itself. The single-key rows build a settled store with one
 * line typed over, read its values through a private copy, start the program and check the window
 * and every stored value. The whole-file rows also check that an unreadable file is kept aside
 * byte for byte, and that keys outside [Settings] survive.
 */
#include "StoredForms.h"
#include "rune/RuneCatalogue.h"
#include "settings/SettingsTable.h"
#include "support/Controls.h"
#include "support/ProgramFixture.h"
#include "ui/frmMain.h"

#include <QComboBox>
#include <QLabel>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

// A settings file edited by hand, key by key and as a whole: the program always starts, shows a
// rune of the catalogue, and anything it writes is in the form it writes itself.
namespace {
using StoredForms::readFile;
using StoredForms::writeFile;

using namespace StoredForms;

// The keys the start reads and writes back; a hand-edited value there must be mended.
bool isMendedByTheStart(const QString& key)
{
    // Other keys, such as the rune flags, may keep an odd hand-typed value as long as the start
    // leaves it untouched.
    return QStringList{"Hour", "Minute", "Second", "Date", "Card", DurationKey}.contains(key);
}

QMap<QString, QString> storedValues(const ProgramFixture& f)
{
    // Goes through parsedCopy, so this look neither shares the program's parse of the file nor
    // locks it.
    return parsedCopy(f.settingsPath()).settings();
}

// The store as the first start on 13 December 2026 leaves it (nothing due that day), with one
// line typed over by hand as `key=value`.
QByteArray settledStoreWith(const QString& editedKey, const QString& editedValue)
{
    // The list has no AutorunStartUp, SystemTray or RunAtSysTray, so an edit of one of those is
    // appended as a new last line rather than replacing one.
    QList<std::pair<QString, QString>> lines = {{"Card", "4"},
                                                {"Date", "12/14/2026"},
                                                {"Hour", "7"},
                                                {"Minute", "0"},
                                                {"Second", "0"},
                                                {"SelectedRuneGold", "True"},
                                                {"SelectedRuneIce", "False"},
                                                {"SelectedRuneJade", "False"},
                                                {"SelectedRuneSpirit", "False"},
                                                {"SelectedRuneStone", "False"},
                                                {DurationKey, ScrambleText("12/13/2026")}};
    // Lets a key that matched no line still be written, so every key the table names gets its odd
    // value into the file.
    bool edited = false;
    for (auto& [key, value] : lines) {
        if (key == editedKey) {
            value = editedValue;
            edited = true;
        }
    }
    if (!edited)
        lines.append({editedKey, editedValue});
    QByteArray file = "[Settings]\n";
    for (const auto& [key, value] : lines)
        file += key.toUtf8() + '=' + value.toUtf8() + '\n';
    return file;
}

// The program runs with a rune of the catalogue on its card, the one stored as "Card", the
// time lists show an item, and every stored value is sound or as the user left it.
void verifyRunningSoundly(const ProgramFixture& f, const QMap<QString, QString>& before)
{
    // Everything below needs a started program; the QVERIFY stops here if there is no window.
    const frmMain* window = f.program->mainWindow();
    QVERIFY(window);
    const QString card = f.stored("Card");
    QVERIFY2(isNumberIn(card, 1, 25), qPrintable(card));
    // The label must match the catalogue entry at the stored number, e.g. Card=4 must show
    // RuneCatalogue::at(4).name, so an out-of-range card is caught before it indexes the
    // catalogue.
    QCOMPARE(control<QLabel>(window, "lblCardName")->text(),
             QString::fromLatin1(RuneCatalogue::at(card.toInt()).name));
    openSettingsPanel(window);
    for (const QComboBox* list :
         {control<QComboBox>(window, "cboHour"), control<QComboBox>(window, "cboMinute"),
          control<QComboBox>(window, "cboSecond")})
        QVERIFY2(list->currentIndex() >= 0, qPrintable(list->objectName()));

    const DateText dates(f.locale);
    const QMap<QString, QString> after = storedValues(f);
    for (const QString& key : before.keys())
        QVERIFY2(after.contains(key), qPrintable(key + " was lost"));
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // A value counts as untouched only if it is byte for byte what was read before the start.
        const bool untouched = before.value(it.key()) == it.value();
        // "SelectedRuneIce=x" may stay as typed, but "Hour=99" must have been rewritten to a sound
        // hour, because Hour is mended by the start.
        const bool mayStay = untouched && !isMendedByTheStart(it.key());
        QVERIFY2(mayStay || isSound(it.key(), it.value(), dates),
                 qPrintable(it.key() + " = " + it.value().left(80)));
    }
}
} // namespace

// Each slot builds its own ProgramFixture, so no settings file or running program carries over
// from one row to the next.
class TestHandEdited : public QObject {
    Q_OBJECT

private slots:
    void everyKeyWithAnOddValue_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Fifteen values per key, chosen to hit empty, out-of-range, overflowing, case-variant,
        // non-ASCII, very long, other-format and typed-QSettings inputs.
        const QList<std::pair<const char*, QString>> values = {
            {"empty", ""},
            {"blanks", "   "},
            {"0", "0"},
            {"26", "26"},
            {"-1", "-1"},
            {"x", "x"},
            {"huge number", "99999999999999999999"},
            {"true", "true"},
            {"TRUE", "TRUE"},
            {"non-ASCII", QStringLiteral("\u16A0\u16A2 \u00e9t\u00e9 \u65e5")},
            {"100 KB", QString(100 * 1024, QLatin1Char('7'))},
            {"other date format", "13.12.2026"},
            {"far past", "1/1/0001"},
            {"far future", "12/31/9999"},
            {"typed value", "@Rect(1 2 3 4)"},
        };
        // Every key the program has, so a new one gets these rows too; the judge of what is
        // sound is this test's own list.
        for (const SettingsTable::Setting& setting : SettingsTable::Table) {
            // The table names the reminder key plainly, while the file stores it scrambled, so the
            // row must carry the stored form.
            const QString key = setting.key == "Duration" ? DurationKey : setting.key;
            // A QVERIFY failing inside a _data function fails the whole test, so a new table key
            // without a stored form here stops every row.
            QVERIFY2(allKeys().contains(key), qPrintable("no stored form known for " + key));
            for (const auto& [name, value] : values)
                QTest::addRow("%s %s", qPrintable(setting.key), name) << key << value;
        }
    }

    void everyKeyWithAnOddValue()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        ProgramFixture f;
        QVERIFY(writeFile(f.settingsPath(), settledStoreWith(key, value)));
        const QMap<QString, QString> before = storedValues(f);

        // Should any question appear, it would be answered No; the check after the start then
        // asserts that none appeared at all.
        f.messages.defaultAnswer = MessageAnswer::No;
        QVERIFY(f.start());
        verifyRunningSoundly(f, before);
        // A reminder date that does not read counts as a first start: nothing asks.
        QCOMPARE(f.messages.texts(), QStringList{});
    }

    void wholeFileEditedByHand_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("keptAside"); // unreadable: the original stays under another name
        QByteArray garbage;
        // A fixed seed makes the garbage the same on every run, so a failing row can be repeated.
        QRandomGenerator bytes(2026);
        for (int i = 0; i < 4096; ++i)
            garbage.append(char(bytes.bounded(256)));
        QTest::newRow("binary garbage") << garbage << true;
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("no [Settings] section")
            << QByteArray("Hour=9\nCard=4\nDate=12/14/2026\n") << false;
        QTest::newRow("other section only") << QByteArray("[Other]\nHour=9\n") << false;
        QTest::newRow("Windows line ends")
            << QByteArray("[Settings]\r\nHour=9\r\nMinute=5\r\nCard=4\r\nDate=12/14/2026\r\n")
            << false;
        QTest::newRow("byte order mark")
            << QByteArray("\xEF\xBB\xBF[Settings]\nHour=9\nCard=4\nDate=12/14/2026\n") << true;
        QTest::newRow("unclosed section") << QByteArray("[Settings\nHour=9\nCard=4\n") << true;
        QTest::newRow("line without =")
            << QByteArray("[Settings]\nHour=9\nstray words\nCard=4\n") << true;
        // The explicit length keeps the NULs: 11 bytes of "[Settings]\n", 7 of "Hour=9\n" and 4 of
        // "\0\0\0\n" make 22, where the char-pointer constructor alone would stop at the first
        // NUL.
        QTest::newRow("NUL bytes") << QByteArray("[Settings]\nHour=9\n\0\0\0\n", 22) << true;
    }

    void wholeFileEditedByHand()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, keptAside);
        ProgramFixture f;
        QVERIFY(writeFile(f.settingsPath(), content));
        const QMap<QString, QString> before = storedValues(f);
        // Taken before the start, so the comparison below sees the user's keys as they were typed.
        const QMap<QString, QVariant> original = parsedCopy(f.settingsPath()).values;

        QVERIFY(f.start());
        verifyRunningSoundly(f, before);

        const QString folder = QFileInfo(f.settingsPath()).absolutePath();
        const QStringList aside = QDir(folder).entryList({"*.unreadable-*"}, QDir::Files);
        QCOMPARE(aside.size(), keptAside ? 1 : 0);
        if (keptAside)
            QCOMPARE(readFile(folder + "/" + aside.first()), content);
        // Keys outside [Settings] are the user's: they stay as they were.
        const QMap<QString, QVariant> now = parsedCopy(f.settingsPath()).values;
        for (auto it = original.cbegin(); it != original.cend(); ++it) {
            if (!it.key().startsWith("Settings/"))
                QCOMPARE(now.value(it.key()), it.value());
        }
    }

    void aFileMadeUnreadableWhileRunningIsKeptBeforeTheNextWrite()
    {
        ProgramFixture f;
        QVERIFY(f.start());
        // Written after the start has read the file, so only the next write can notice that it no
        // longer parses.
        const QByteArray edited = "[Settings]\nHour=9\nstray words\nCard=4\n";
        QVERIFY(writeFile(f.settingsPath(), edited));
        control<QComboBox>(f.program->mainWindow(), "cboHour")
            ->setCurrentIndex(10); // the panel writes "Hour" at once

        const QString folder = QFileInfo(f.settingsPath()).absolutePath();
        const QStringList aside = QDir(folder).entryList({"*.unreadable-*"}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readFile(folder + "/" + aside.first()), edited);
        // The assertions expect the new file to hold the panel's Hour and also the Card from the
        // edited text.
        QCOMPARE(f.stored("Hour"), QString("10"));
        QCOMPARE(f.stored("Card"), QString("4"));
    }

    void anUnreadableFileIsKeptEachTimeItTurnsUp()
    {
        ProgramFixture f;
        const QString folder = QFileInfo(f.settingsPath()).absolutePath();
        QStringList contents;
        for (int start = 0; start < 3; ++start) {
            // Each start gets a different Card and no trailing newline, so the three kept files
            // are told apart by content.
            const QByteArray content = "[Settings\nHour=9\nCard=" + QByteArray::number(start + 1);
            QVERIFY(writeFile(f.settingsPath(), content));
            contents << QString::fromLatin1(content);
            QVERIFY(f.start());
            // Ends the run before the next file is written, so each start reads its own unreadable
            // file.
            f.program.reset();
        }
        QStringList kept;
        for (const QString& name : QDir(folder).entryList({"*.unreadable-*"}, QDir::Files))
            kept << QString::fromLatin1(readFile(folder + "/" + name));
        // The contents were added as Card=1, 2, 3 and already sort that way, so only the kept
        // list, whose order depends on the names, needs sorting.
        kept.sort();
        QCOMPARE(kept, contents);
    }
};

QTEST_MAIN(TestHandEdited)
#include "tst_handedited.moc"
