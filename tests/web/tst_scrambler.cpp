/*
 * Pins down ScrambleText and UnscrambleText on the texts the program feeds them: the settings key
 * and the short dates DateText writes in many locales. Scrambling shifts each character's code in
 * place by the same amount, so D becomes G and 1 becomes 4, lengths are kept, and unscrambling
 * undoes the shift. A character whose shifted code would leave the byte range, or that lies
 * outside the code page, is dropped rather than wrapped, so such text cannot round-trip.
 */
#include "settings/DateText.h"
#include "settings/SettingsKeys.h"
#include "web/Scrambler.h"

#include <QTest>

class TestScrambler : public QObject {
    Q_OBJECT

private slots:
    void roundTripsEveryTextTheProgramScrambles_data();
    void roundTripsEveryTextTheProgramScrambles();
    void shiftsEachCharacterInPlace_data();
    void shiftsEachCharacterInPlace();
    void dropsCharactersPushedOutOfTheByteRange_data();
    void dropsCharactersPushedOutOfTheByteRange();
};

void TestScrambler::roundTripsEveryTextTheProgramScrambles_data()
{
    QTest::addColumn<QString>("text");
    // An empty text is the only input allowed to scramble to itself.
    QTest::newRow("empty") << QString();
    QTest::newRow("Duration") << SettingsKeys::Duration;
    QTest::newRow("ISO date") << QStringLiteral("2026-12-13");

    // Short date texts as the reminder writes them; these locales use slashes, dots, hyphens,
    // blanks and trailing dots, and one-digit days and months.
    const QList<QLocale> locales = {
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::English, QLocale::UnitedKingdom),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::Dutch, QLocale::Netherlands),
        QLocale(QLocale::Swedish, QLocale::Sweden),
        QLocale(QLocale::Hungarian, QLocale::Hungary),
        QLocale(QLocale::Korean, QLocale::SouthKorea),
        QLocale(QLocale::Japanese, QLocale::Japan),
        QLocale(QLocale::Chinese, QLocale::China),
        QLocale(QLocale::Finnish, QLocale::Finland),
        QLocale(QLocale::C),
    };
    // Two dates per locale cover both two-digit and one-digit days and months; each row name
    // carries the locale and the date text.
    for (const QLocale& locale : locales) {
        const DateText dateText(locale);
        for (const QDate date : {QDate(2026, 12, 13), QDate(2027, 1, 5)}) {
            const QString text = dateText.toText(date);
            QTest::addRow("%s %s", qPrintable(locale.name()), qPrintable(text)) << text;
        }
    }
}

void TestScrambler::roundTripsEveryTextTheProgramScrambles()
{
    QFETCH(QString, text);
    const QString scrambled = ScrambleText(text);
    // Equal sizes show that nothing was dropped, so every generated date text must stay inside the
    // range the shift keeps.
    QCOMPARE(scrambled.size(), text.size());
    if (!text.isEmpty())
        QVERIFY(scrambled != text);
    QCOMPARE(UnscrambleText(scrambled), text);
}

void TestScrambler::shiftsEachCharacterInPlace_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("scrambled");
    QTest::newRow("Duration") << QStringLiteral("Duration") << QStringLiteral("Gxudwlrq");
    QTest::newRow("date") << QStringLiteral("12/13/2026") << QStringLiteral("4524625359");
    // Codes above 127 are bytes of the code page too, not UTF-8 pairs.
    QTest::newRow("upper half") << QStringLiteral("\u00e9\u00fc") << QStringLiteral("\u00ec\u00ff");
}

void TestScrambler::shiftsEachCharacterInPlace()
{
    QFETCH(QString, plain);
    QFETCH(QString, scrambled);
    QCOMPARE(ScrambleText(plain), scrambled);
    QCOMPARE(UnscrambleText(scrambled), plain);
}

void TestScrambler::dropsCharactersPushedOutOfTheByteRange_data()
{
    QTest::addColumn<bool>("scramble");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // 'a' less the shift gives '^', while both control codes would fall below zero and vanish.
    QTest::newRow("unscramble below the shift")
        << false << QStringLiteral("a\u0001b\u0002c") << QStringLiteral("^_`");
    QTest::newRow("unscramble only low codes")
        << false << QStringLiteral("\u0000\u0002") << QString();
    // 0xFC plus the shift lands on 0xFF and is kept, while 0xFD and 0xFF would pass 0xFF and are
    // dropped.
    QTest::newRow("scramble near the top")
        << true << QStringLiteral("x\u00fcy\u00fdz\u00ff") << QStringLiteral("{\u00ff|}");
    // Not in the code page at all: left out like a code pushed out of range.
    QTest::newRow("scramble Arabic digits")
        << true << QStringLiteral("\u0661\u0663/12") << QStringLiteral("245");
    // The blank becomes '#' and the point becomes '1', while the Cyrillic letter is dropped, so 13
    // characters become 12.
    QTest::newRow("scramble Cyrillic letter")
        << true << QStringLiteral("13.12.2026 \u0433.") << QStringLiteral("4614515359#1");
    // Both halves of the surrogate pair are dropped, leaving only the shifted a and b.
    QTest::newRow("scramble surrogate pair")
        << true << QStringLiteral("a\U0001F600b") << QStringLiteral("de");
}

void TestScrambler::dropsCharactersPushedOutOfTheByteRange()
{
    QFETCH(bool, scramble);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(scramble ? ScrambleText(input) : UnscrambleText(input), expected);
}

QTEST_GUILESS_MAIN(TestScrambler)
#include "tst_scrambler.moc"
