/*
 * Runs UpdateReminder::CheckUpdateReminder against a real settings file in a temporary folder,
 * with a fake clock, scripted message boxes and a browser that records each page it is asked for.
 * The reminder stores a scrambled date under a scrambled key, and the tests read it back through
 * the same scrambler. A reminder is due only when the stored date lies more than fourteen days
 * before or after today. When it is due, the question is asked, today is stored first, and a Yes
 * opens the download page. A missing, empty or unreadable value counts as a first start, and today
 * is stored without a message.
 */
#include "settings/DateText.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "support/TestServices.h"
#include "web/PageLauncher.h"
#include "web/Scrambler.h"
#include "web/UpdateReminder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {
// Must equal what PageLauncher builds for PageKeys::DownloadWebPage on the Rig's site; the test
// checks the address both ways.
const QString DownloadAddress =
    QStringLiteral("https://www.quorvane.example/zell-free-omenday/ssd.php?page=download-web-page");
// The two lines are joined by a bare CR.
const QString Question = QStringLiteral(
    "There maybe an update to this software available\rDo you want to check for an update?");
const QDate Today(2026, 12, 13);

// Records, with each address, the reminder's stored value at the moment the page was asked for.
class WatchingBrowser : public RecordingBrowser {
public:
    // Calls watch on every open, so watch must be set before any page is asked for; Rig sets it in
    // its constructor.
    void open(const QUrl& address) override
    {
        RecordingBrowser::open(address);
        storedWhenOpened << watch();
    }
    std::function<QString()> watch;
    QStringList storedWhenOpened;
};

// The reminder on a real settings file in a temporary folder, with the clock, the message boxes
// and the browser injected.
struct Rig {
    // Members are built in declaration order: the folder before the store that names a file in it,
    // and the store, clock, date text, message boxes and pages before the reminder that is given
    // them.
    explicit Rig(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates))
        : dateText(locale)
    {
        // Captures this, so the lambda reads this Rig's stored value at the moment a page opens.
        browser.watch = [this] { return storedPlain(); };
    }

    // Reads under the scrambled key, which is where the reminder must store the date.
    QString storedRaw() const { return store.ReadSetting(ScrambleText(SettingsKeys::Duration)); }
    QString storedPlain() const { return UnscrambleText(storedRaw()); }
    void storeRaw(const QString& raw)
    {
        store.WriteSetting(ScrambleText(SettingsKeys::Duration), raw);
    }
    QString fileText() const
    {
        QFile file(store.location());
        // A file that cannot be opened reads as empty text.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
    SettingsStore store{dir.filePath(QStringLiteral("ZellFreeOmenday.ini"))};
    FakeClock clock{QDateTime(Today, QTime(9, 30))};
    DateText dateText;
    ScriptedMessageBoxes messages;
    WatchingBrowser browser;
    PageLauncher pages{browser, QStringLiteral("https://www.quorvane.example")};
    UpdateReminder reminder{store, clock, dateText, messages, pages};
};
} // namespace

class TestUpdateReminder : public QObject {
    Q_OBJECT

private slots:
    void remindsOnlyWhenTheStoredDateIsMoreThanFourteenDaysAway_data();
    void remindsOnlyWhenTheStoredDateIsMoreThanFourteenDaysAway();
    void twoCallsInARowShowAtMostOneMessage_data();
    void twoCallsInARowShowAtMostOneMessage();
    void keepsAReadableDateInEveryLocale_data();
    void keepsAReadableDateInEveryLocale();
    void storeHoldsNoPlainKeyOrReadableDate();
};

void TestUpdateReminder::remindsOnlyWhenTheStoredDateIsMoreThanFourteenDaysAway_data()
{
    // Expected values are built from US short dates, which matches the Rig's default locale.
    const DateText usDates(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString todayText = usDates.toText(Today);

    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("storedRaw");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("expectMessage");
    QTest::addColumn<QString>("expectStoredPlain");

    QTest::newRow("first start: quiet, today stored")
        << false << QString() << true << false << todayText;
    QTest::newRow("empty value counts as first start")
        << true << QString() << true << false << todayText;
    // Both codes lie below the shift and are dropped, so the value unscrambles to nothing.
    QTest::newRow("nothing left after unscrambling counts as first start")
        << true << QStringLiteral("\u0001\u0002") << true << false << todayText;

    // Covers both sides of the boundary: offsets of 15 or more in either direction are due, and 14
    // or less are not. Even offsets answer Yes and odd ones No, so both answers occur on each
    // side, and the answer never changes what is stored.
    for (int offset = -20; offset <= 20; ++offset) {
        const QString plain = usDates.toText(Today.addDays(offset));
        const bool due = offset < -14 || offset > 14;
        const bool yes = offset % 2 == 0;
        QTest::addRow("stored %+d days, answer %s", offset, yes ? "Yes" : "No")
            << true << ScrambleText(plain) << yes << due << (due ? todayText : plain);
    }

    // An unreadable date counts as a first start, whatever answer would have been given.
    QTest::newRow("unreadable date: quiet, today stored")
        << true << ScrambleText(QStringLiteral("not a date")) << true << false << todayText;
    // Month and day are both out of range, so the US format cannot read this as a date.
    QTest::newRow("impossible date: quiet, today stored")
        << true << ScrambleText(QStringLiteral("31/31/31")) << true << false << todayText;
    // Written without scrambling; unscrambling a plain date yields no readable date, so it counts
    // as a first start even though the date is long past.
    QTest::newRow("stored unscrambled: quiet, today stored")
        << true << usDates.toText(Today.addDays(-40)) << true << false << todayText;
}

void TestUpdateReminder::remindsOnlyWhenTheStoredDateIsMoreThanFourteenDaysAway()
{
    QFETCH(bool, present);
    QFETCH(QString, storedRaw);
    QFETCH(bool, answerYes);
    QFETCH(bool, expectMessage);
    QFETCH(QString, expectStoredPlain);

    Rig rig;
    if (present)
        rig.storeRaw(storedRaw);
    rig.messages.defaultAnswer = answerYes ? MessageAnswer::Yes : MessageAnswer::No;

    rig.reminder.CheckUpdateReminder();

    QCOMPARE(rig.messages.shown.size(), expectMessage ? 1 : 0);
    if (expectMessage) {
        QCOMPARE(rig.messages.shown[0].text, Question);
        QCOMPARE(rig.messages.shown[0].style, MessageStyle::YesNoInformation);
        QCOMPARE(rig.messages.shown[0].title, QString());
    }
    QCOMPARE(rig.storedPlain(), expectStoredPlain);

    // The page opens only when the question was asked and answered Yes.
    const bool expectPage = expectMessage && answerYes;
    QCOMPARE(rig.browser.addresses(), expectPage ? QStringList{DownloadAddress} : QStringList());
    QCOMPARE(rig.browser.addresses(),
             expectPage ? QStringList{rig.pages.pageAddress(PageKeys::DownloadWebPage)}
                        : QStringList());
    // The date is stored before the page is asked for.
    if (expectPage)
        QCOMPARE(rig.browser.storedWhenOpened, QStringList{expectStoredPlain});
}

void TestUpdateReminder::twoCallsInARowShowAtMostOneMessage_data()
{
    const DateText usDates(QLocale(QLocale::English, QLocale::UnitedStates));
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("storedPlain");
    QTest::addColumn<int>("expectMessages");
    QTest::newRow("first start") << false << QString() << 0;
    QTest::newRow("15 days old") << true << usDates.toText(Today.addDays(-15)) << 1;
    QTest::newRow("20 days ahead") << true << usDates.toText(Today.addDays(20)) << 1;
    QTest::newRow("3 days old") << true << usDates.toText(Today.addDays(-3)) << 0;
    // 'yesterday' is unreadable, so the first call stores today and the second call finds that
    // date current.
    QTest::newRow("unreadable") << true << QStringLiteral("yesterday") << 0;
}

void TestUpdateReminder::twoCallsInARowShowAtMostOneMessage()
{
    QFETCH(bool, present);
    QFETCH(QString, storedPlain);
    QFETCH(int, expectMessages);

    Rig rig;
    if (present)
        rig.storeRaw(ScrambleText(storedPlain));
    rig.messages.defaultAnswer = MessageAnswer::No;

    rig.reminder.CheckUpdateReminder();
    // The count after the first call is the baseline; the second call must write nothing, because
    // the first call already stored today when it reminded or started fresh, and a recent date
    // needs no write.
    const int writesAfterFirst = rig.store.writeCount();
    rig.reminder.CheckUpdateReminder();

    QCOMPARE(rig.messages.shown.size(), expectMessages);
    QCOMPARE(rig.store.writeCount(), writesAfterFirst);
}

void TestUpdateReminder::keepsAReadableDateInEveryLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("keepsShortFormat");
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << true;
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << true;
    QTest::newRow("ko_KR") << QLocale(QLocale::Korean, QLocale::SouthKorea) << true;
    QTest::newRow("ja_JP") << QLocale(QLocale::Japanese, QLocale::Japan) << true;
    // Digits or letters outside the byte range: stored as an ISO 8601 date instead.
    QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt) << false;
    QTest::newRow("fa_IR") << QLocale(QLocale::Persian, QLocale::Iran) << false;
    QTest::newRow("bg_BG") << QLocale(QLocale::Bulgarian, QLocale::Bulgaria) << false;
}

void TestUpdateReminder::keepsAReadableDateInEveryLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, keepsShortFormat);

    Rig rig(locale);
    rig.messages.defaultAnswer = MessageAnswer::No;
    rig.reminder.CheckUpdateReminder();
    QCOMPARE(rig.storedPlain(),
             keepsShortFormat ? rig.dateText.toText(Today) : Today.toString(Qt::ISODate));

    // Fourteen days after the stored date is not yet due, so no message appears and nothing is
    // rewritten; a rewrite here would stop the next step from reminding.
    rig.clock.advanceDays(14);
    rig.reminder.CheckUpdateReminder();
    QCOMPARE(rig.messages.shown.size(), 0);

    // Day fifteen is due: the first call asks and stores the new today, and the second call finds
    // that date current.
    rig.clock.advanceDays(1);
    rig.reminder.CheckUpdateReminder();
    rig.reminder.CheckUpdateReminder();
    QCOMPARE(rig.messages.shown.size(), 1);
    // For the locales stored in ISO form, this needs fromText to read an ISO date as well.
    QCOMPARE(rig.dateText.fromText(rig.storedPlain()), Today.addDays(15));
}

void TestUpdateReminder::storeHoldsNoPlainKeyOrReadableDate()
{
    Rig rig;
    rig.messages.defaultAnswer = MessageAnswer::No;
    // The scrambled key must appear, but not the plain key in any case, the readable date or even
    // the digits of the year.
    const auto checkFile = [&rig](QDate date) {
        const QString text = rig.fileText();
        QVERIFY2(text.contains(ScrambleText(SettingsKeys::Duration)), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Duration"), Qt::CaseInsensitive), qPrintable(text));
        QVERIFY2(!text.contains(rig.dateText.toText(date)), qPrintable(text));
        QVERIFY2(!text.contains(QString::number(date.year())), qPrintable(text));
    };

    rig.reminder.CheckUpdateReminder();
    checkFile(Today);

    // Thirty days later the reminder rewrites the date, and the new value must again be unreadable
    // in the file.
    rig.clock.advanceDays(30);
    rig.reminder.CheckUpdateReminder();
    QCOMPARE(rig.messages.shown.size(), 1);
    checkFile(Today.addDays(30));
}

QTEST_GUILESS_MAIN(TestUpdateReminder)
#include "tst_updatereminder.moc"
