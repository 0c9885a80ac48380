/*
 * Checks RuneOperations on a real settings file in a temporary folder, with a scripted random
 * source and a card that records what it is given. Each test builds a fresh Fixture, writes only
 * the keys its case needs and calls one operation. It then compares the stored "Card" and "Date"
 * values and the recorded pictures and names. The cases fix which set flag picks the picture, how
 * an index outside 1..25 is replaced, how a random number in [0, 1) becomes an index, and the
 * once-a-day rule.
 */
#include "app/ProductionServices.h"
#include "rune/RuneCard.h"
#include "rune/RuneCatalogue.h"
#include "rune/RuneOperations.h"
#include "rune/RuneSet.h"
#include "settings/DateText.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "support/TestServices.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// Keeps each picture and rune name handed to the card, in call order, so tests can count the calls
// as well as compare their content.
class RecordingCard : public RuneCard {
public:
    void setCardPicture(const QPixmap& picture) override { pictures.append(picture.toImage()); }
    void setCardTexts(const RuneEntry& rune) override { names.append(QLatin1String(rune.name)); }
    QList<QImage> pictures;
    QStringList names;
};

// Members are built in declaration order: store needs dir for its path, and runes takes references
// to the four members above it, so it must stay last.
struct Fixture {
    QTemporaryDir dir;
    SettingsStore store{dir.filePath("s.ini")};
    FakeClock clock;
    ScriptedRandom random;
    DateText dates{QLocale(QLocale::English, QLocale::UnitedStates)};
    RecordingCard card;
    RuneOperations runes{store, random, dates, card};
};
} // namespace

class TestRuneOperations : public QObject {
    Q_OBJECT

private slots:
    void showRuneCardUsesTheFirstTrueSetKey_data()
    {
        QTest::addColumn<QStringList>("setValues"); // Gold, Ice, Jade, Spirit, Stone
        QTest::addColumn<int>("expectedSet");       // -1: no picture change
        QTest::newRow("Ice alone") << QStringList{"False", "True", "False", "False", "False"} << 1;
        // expectedSet indexes RuneSets::All in flag order; here Jade and Stone are both True and
        // the earlier one, index 2, wins.
        QTest::newRow("Jade before Stone")
            << QStringList{"False", "False", "True", "False", "True"} << 2;
        // Only the exact text "True" selects a set; with none selected no picture is set at all.
        QTest::newRow("lower-case true is not True")
            << QStringList{"true", "False", "False", "False", "False"} << -1;
        QTest::newRow("all missing") << QStringList{"", "", "", "", ""} << -1;
    }

    void showRuneCardUsesTheFirstTrueSetKey()
    {
        QFETCH(QStringList, setValues);
        QFETCH(int, expectedSet);
        Fixture f;
        const QStringList setKeys = {"SelectedRuneGold", "SelectedRuneIce", "SelectedRuneJade",
                                     "SelectedRuneSpirit", "SelectedRuneStone"};
        for (int i = 0; i < 5; ++i) {
            if (!setValues[i].isEmpty())
                f.store.WriteSetting(setKeys[i], setValues[i]);
        }
        // 8 lies in 1..25, so nothing is drawn; the texts are set even when no set is selected.
        f.runes.ShowRuneCard(8);
        QCOMPARE(f.card.names, QStringList{"Fehu"});
        QCOMPARE(f.store.ReadSetting("Card"), QString("8"));
        if (expectedSet < 0) {
            QVERIFY(f.card.pictures.isEmpty());
        } else {
            QCOMPARE(f.card.pictures.size(), 1);
            const QImage expected(RuneSets::picturePath(RuneSets::All[expectedSet], 8));
            // Guards against a missing picture file, which would leave both sides of the
            // comparison null.
            QVERIFY(!expected.isNull());
            QCOMPARE(f.card.pictures.first(), expected);
        }
    }

    void oneDecodeServesBothPictureBoxes()
    {
        Fixture f;
        f.store.WriteSetting(SettingsKeys::SelectedRuneStone, "True");
        // decodeCount is a running total, so the test takes the difference across the one call.
        const int before = RuneSets::decodeCount();
        f.runes.ShowRuneCard(4);
        QCOMPARE(RuneSets::decodeCount() - before, 1);
    }

    void indexOutsideTheCatalogueIsReplacedByADraw()
    {
        Fixture f;
        // One scripted 0.5 serves all three calls, and each must store 13: int(0.5 * 25 + 1) =
        // int(13.5) = 13.
        f.random.script({0.5f});
        for (int bad : {0, 26, -1}) {
            f.runes.ShowRuneCard(bad);
            QCOMPARE(f.store.ReadSetting("Card"), QString("13"));
        }
    }

    void drawMapsTheRandomNumberToAnIndex_data()
    {
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("index");
        // Rows follow index = int(r * 25 + 1): 0.0399 gives 1.9975, so 1; 0.04f times 25 rounds to
        // exactly 1.0 in float arithmetic, so 2; the largest float below 1 gives just under 26, so
        // 25 is the top index.
        QTest::newRow("0") << 0.0f << 1;
        QTest::newRow("just under 1/25") << 0.0399f << 1;
        QTest::newRow("1/25") << 0.04f << 2;
        QTest::newRow("half") << 0.5f << 13;
        QTest::newRow("largest float below 1") << 0.99999994f << 25;
    }

    void drawMapsTheRandomNumberToAnIndex()
    {
        QFETCH(float, r);
        QFETCH(int, index);
        Fixture f;
        f.random.script({r});
        f.runes.DrawRandomRune();
        QCOMPARE(f.store.ReadSetting("Card"), QString::number(index));
    }

    void drawsAreUniformOverOneToTwentyFive()
    {
        Fixture f;
        ClockSeededRandom random(f.clock); // fixed clock: a fixed seed
        std::array<int, 26> counts{};
        constexpr int Draws = 25000;
        for (int i = 0; i < Draws; ++i) {
            const int index = int(random.next() * 25.0f + 1.0f);
            QVERIFY(index >= 1 && index <= 25);
            ++counts[index];
        }
        QCOMPARE(counts[0], 0);
        const double expected = Draws / 25.0;
        double chiSquare = 0;
        for (int index = 1; index <= 25; ++index)
            chiSquare += (counts[index] - expected) * (counts[index] - expected) / expected;
        // 24 degrees of freedom: 51.18 is the 0.1% critical value.
        QVERIFY2(chiSquare < 51.18, qPrintable(QString::number(chiSquare)));
    }

    void dailyRule_data()
    {
        QTest::addColumn<QString>("storedDate");
        QTest::addColumn<bool>("draws");
        QTest::addColumn<QString>("dateAfter");
        // Today is 12/13/2026.
        QTest::newRow("today: due") << "12/13/2026" << true << "12/14/2026";
        QTest::newRow("long past: due") << "1/1/2020" << true << "12/14/2026";
        // Date holds the first day of the next draw: a stored day up to today, an unreadable one
        // or none draws and moves it to tomorrow; a later day draws nothing and changes nothing.
        QTest::newRow("tomorrow: drawn already") << "12/14/2026" << false << "12/14/2026";
        QTest::newRow("future after clock set back") << "3/1/2027" << false << "3/1/2027";
        QTest::newRow("unreadable: due") << "someday" << true << "12/14/2026";
        QTest::newRow("missing: due") << "" << true << "12/14/2026";
        // The ISO text still reads as 12/14/2026, so nothing is drawn and the value keeps its ISO
        // form.
        QTest::newRow("ISO from another locale") << "2026-12-14" << false << "2026-12-14";
    }

    void dailyRule()
    {
        QFETCH(QString, storedDate);
        QFETCH(bool, draws);
        QFETCH(QString, dateAfter);
        Fixture f;
        if (!storedDate.isEmpty())
            f.store.WriteSetting("Date", storedDate);
        // Card starts at 5 so a skipped draw shows; a draw with 0.96 stores int(0.96 * 25 + 1) =
        // 25.
        f.store.WriteSetting("Card", "5");
        f.random.script({0.96f});
        QCOMPARE(f.runes.DrawDailyRune(QDate(2026, 12, 13)), draws);
        QCOMPARE(f.store.ReadSetting("Date"), dateAfter);
        QCOMPARE(f.store.ReadSetting("Card"), draws ? QString("25") : QString("5"));
    }

    void renewalKeepsTextsAndMendsABadCard()
    {
        Fixture f;
        f.store.WriteSetting(SettingsKeys::SelectedRuneGold, "True");
        f.store.WriteSetting("Card", "11");
        // With a valid Card only the picture is renewed; the texts and Card stay as they were.
        f.runes.RenewCardPictures();
        QCOMPARE(f.card.pictures.size(), 1);
        QVERIFY(f.card.names.isEmpty());
        QCOMPARE(f.store.ReadSetting("Card"), QString("11"));

        f.store.WriteSetting("Card", "x");
        // "x" is no card index, so renewal draws: 0.0 gives index 1, which is stored and whose
        // texts are set.
        f.random.script({0.0f});
        f.runes.RenewCardPictures();
        QCOMPARE(f.store.ReadSetting("Card"), QString("1"));
        QCOMPARE(f.card.names, QStringList{"Algiz"});
    }
};

QTEST_MAIN(TestRuneOperations)
#include "tst_runeoperations.moc"
