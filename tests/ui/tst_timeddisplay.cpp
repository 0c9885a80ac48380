/*
 * Tests the timer-driven daily display: at the stored hour, minute and second the tray window pops
 * up, and at most once per calendar day a card is drawn and the stored due Date moves to the next
 * day. The Running fixture fixes the clock at 06:00 on 13 December 2026, scripts the random
 * source, starts the program, stores a due date and sends the window to the tray. tickAt sets the
 * clock and calls onTimerTick directly, so no real timer runs. Tests then read Card and Date back
 * as stored text, and one test counts store reads, writes and rune-set decodes.
 */
#include "rune/RuneSet.h"
#include "settings/DateText.h"
#include "support/Controls.h"
#include "support/ProgramFixture.h"
#include "ui/CaptionFrame.h"
#include "ui/frmMain.h"

#include <QComboBox>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QTest>

namespace {
// A program past its first start, sent to the tray, display time 07:00:00.
struct Running : ProgramFixture {
    // The default due date is the start day itself, so a card is due at the first matching tick.
    explicit Running(const QString& storedDate = QStringLiteral("12/13/2026"))
    {
        clock.set(QDate(2026, 12, 13), QTime(6, 0, 0));
        // The start draws once, so a value is scripted for it before start(); tests script their
        // own values afterwards.
        random.script({0.0f});
        start();
        // The date is stored after the start so it replaces whatever the start wrote.
        store("Date", storedDate);
        // Starting in the tray means poppedUp() can become true only through a tick.
        window()->MinimizeToTray();
    }
    frmMain* window() const { return program->mainWindow(); }
    bool poppedUp() const { return window()->isVisible() && !window()->isMinimized(); }
    void tickAt(QTime time, QDate day = QDate(2026, 12, 13))
    {
        clock.set(day, time);
        window()->onTimerTick();
    }
};
} // namespace

class TestTimedDisplay : public QObject {
    Q_OBJECT

private slots:
    void displayTime_data()
    {
        QTest::addColumn<QString>("storedDate");
        QTest::addColumn<bool>("draws");
        // Dates are month/day/year. Tomorrow's date means today's card is already drawn, and a
        // date further ahead, as after setting the clock back, also skips the draw. An unreadable
        // date counts as due.
        QTest::newRow("due today") << "12/13/2026" << true;
        QTest::newRow("drawn this morning") << "12/14/2026" << false;
        QTest::newRow("clock set back") << "2/1/2027" << false;
        QTest::newRow("unreadable date") << "13.13.13" << true;
    }

    void displayTime()
    {
        QFETCH(QString, storedDate);
        QFETCH(bool, draws);
        Running r(storedDate);
        // With 0.5 scripted, the draw stores card "13" and shows "Jera".
        r.random.script({0.5f});
        const QString cardBefore = r.stored("Card");
        r.tickAt(QTime(7, 0, 0));
        // The window pops up at 07:00:00 whether or not a card is drawn.
        QVERIFY(r.poppedUp());
        QVERIFY(r.window()->isTrayIconPresent() || !QSystemTrayIcon::isSystemTrayAvailable());
        if (draws) {
            QCOMPARE(r.stored("Card"), QString("13"));
            QCOMPARE(r.stored("Date"), QString("12/14/2026"));
            QCOMPARE(control<QLabel>(r.window(), "lblCardName")->text(), QString("Jera"));
        } else {
            QCOMPARE(r.stored("Card"), cardBefore);
            QCOMPARE(r.stored("Date"), storedDate);
        }
    }

    // A display time of 23:59:59 draws and stores the next day, 12/14/2026, as due.
    void lastSecondOfTheDayMovesTheDueDateToTheNextDay()
    {
        Running r;
        r.store("Hour", "23");
        r.store("Minute", "59");
        r.store("Second", "59");
        r.random.script({0.5f});
        r.tickAt(QTime(23, 59, 59));
        QVERIFY(r.poppedUp());
        QCOMPARE(r.stored("Date"), QString("12/14/2026"));
        QCOMPARE(r.stored("Card"), QString("13"));
    }

    // The clock moves on between two looks: a tick in the last millisecond of the day must not
    // match on one day and draw on the next, which would store the day after tomorrow as due.
    void aTickAtTheEndOfTheDayMatchesAndDrawsOnTheSameDay()
    {
        Running r;
        r.store("Hour", "23");
        r.store("Minute", "59");
        r.store("Second", "59");
        r.random.script({0.5f});
        r.clock.set(QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59, 999)));
        // The clock starts 1 ms before midnight and moves 1 ms on every read, so any second read
        // already falls on 14 December. The stored due date must still be the 14th, not the 15th.
        r.clock.stepEachRead(1);
        r.window()->onTimerTick();
        QVERIFY(r.poppedUp());
        QCOMPARE(r.stored("Date"), QString("12/14/2026"));
        QCOMPARE(r.stored("Card"), QString("13"));
    }

    void twoTicksInTheMatchingSecondShowTwiceAndDrawOnce()
    {
        Running r;
        // Two values are scripted, but the card stays "13", so the 0.9 is never used: the second
        // tick in the same second pops up again without drawing.
        r.random.script({0.5f, 0.9f});
        r.tickAt(QTime(7, 0, 0));
        QVERIFY(r.poppedUp());
        r.window()->MinimizeToTray();
        r.clock.set(QDateTime(QDate(2026, 12, 13), QTime(7, 0, 0, 600)));
        r.window()->onTimerTick();
        QVERIFY(r.poppedUp());
        QCOMPARE(r.stored("Card"), QString("13"));
    }

    void aLateTickStillShowsOnce_data()
    {
        // Each row lists the ticks in order and whether each one pops the window up. A tick a few
        // seconds past the display time still shows if the tick before it came earlier than that
        // time; a stall of minutes, or a first tick already past it, shows nothing.
        QTest::addColumn<QList<QTime>>("ticks");
        QTest::addColumn<QList<bool>>("shown");
        QTest::newRow("one second late")
            << QList<QTime>{QTime(6, 59, 59), QTime(7, 0, 1), QTime(7, 0, 2)}
            << QList<bool>{false, true, false};
        QTest::newRow("three seconds late")
            << QList<QTime>{QTime(6, 59, 58), QTime(7, 0, 1)} << QList<bool>{false, true};
        QTest::newRow("a stall of minutes does not catch up")
            << QList<QTime>{QTime(6, 59, 0), QTime(7, 3, 0)} << QList<bool>{false, false};
        QTest::newRow("first tick after the second")
            << QList<QTime>{QTime(7, 0, 1)} << QList<bool>{false};
    }

    void aLateTickStillShowsOnce()
    {
        QFETCH(QList<QTime>, ticks);
        QFETCH(QList<bool>, shown);
        Running r;
        for (int i = 0; i < ticks.size(); ++i) {
            // Back to the tray before every tick, so each pop-up seen comes from that tick alone.
            r.window()->MinimizeToTray();
            r.tickAt(ticks[i]);
            QVERIFY2(r.poppedUp() == shown[i], qPrintable(ticks[i].toString()));
        }
    }

    void aNewDisplayTimeTakesEffectOnTheNextTick()
    {
        Running r;
        // This tick lands before the new time is set and must not count.
        r.tickAt(QTime(9, 30, 0));
        control<CaptionFrame>(r.window(), "fraSettings")->raise();
        control<QComboBox>(r.window(), "cboHour")->setCurrentIndex(9);
        control<QComboBox>(r.window(), "cboMinute")->setCurrentIndex(30);
        // The new display time is 09:30:04: a tick at 09:30:03 stays in the tray and the next one
        // pops up.
        control<QComboBox>(r.window(), "cboSecond")->setCurrentIndex(4);
        r.window()->MinimizeToTray();
        r.tickAt(QTime(9, 30, 3));
        QVERIFY(!r.poppedUp());
        r.tickAt(QTime(9, 30, 4));
        QVERIFY(r.poppedUp());
    }

    void aQuietTickReadsThreeSettingsAndNothingElse()
    {
        Running r;
        SettingsStore& store = *r.program->store();
        const int reads = store.readCount();
        const int writes = store.writeCount();
        const int decodes = RuneSets::decodeCount();
        // Taken before the tick, so the file must still match byte for byte afterwards.
        const QByteArray file = r.settingsBytes();
        r.tickAt(QTime(8, 15, 0));
        // A tick away from the display time reads exactly three settings and writes none, decodes
        // no rune set and leaves the settings file unchanged.
        QCOMPARE(store.readCount() - reads, 3);
        QCOMPARE(store.writeCount() - writes, 0);
        QCOMPARE(RuneSets::decodeCount() - decodes, 0);
        QCOMPARE(r.settingsBytes(), file);
    }

    // The program runs through the nights and is restarted on some mornings: one draw per
    // calendar day, whichever comes first, the start or the display time.
    void aYearOfDaysDrawsOncePerDay_data()
    {
        QTest::addColumn<QString>("locale");
        // The same year runs under each locale; the stored date text must still be read back
        // correctly to keep one draw per day.
        for (const char* name : {"en_US", "en_GB", "de_DE", "ja_JP", "nl_NL", "sv_SE", "ru_RU"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void aYearOfDaysDrawsOncePerDay()
    {
        QFETCH(QString, locale);
        ProgramFixture f;
        f.locale = QLocale(locale);
        QDate day(2026, 12, 13);
        f.clock.set(day, QTime(6, 0, 0));
        f.random.script({0.5f});
        QVERIFY(f.start());
        int starts = 1;
        for (int n = 0; n < 366; ++n, day = day.addDays(1)) {
            // Restarts fall on n = 5, 10, … 365, which is 73 of them, so starts ends at 74.
            if (n > 0 && n % 5 == 0) { // a restart this morning
                f.program.reset();
                f.clock.set(day, QTime(6, 30, 0));
                QVERIFY(f.start());
                ++starts;
            }
            for (QTime time :
                 {QTime(6, 59, 59), QTime(7, 0, 0), QTime(7, 0, 1), QTime(23, 59, 59)}) {
                f.clock.set(day, time);
                f.program->mainWindow()->onTimerTick();
            }
        }
        // Every start also draws its front label. Day one draws at the first start and again
        // at the display time; then one a day.
        const int draws = f.random.draws() - starts;
        QCOMPARE(draws, 366 + 1);
        // After the loop, day is one past the last day ticked, and it must be stored as the due
        // date in the locale's own date text.
        QCOMPARE(f.stored("Date"), DateText(f.locale).toText(day));
    }
};

QTEST_MAIN(TestTimedDisplay)
#include "tst_timeddisplay.moc"
