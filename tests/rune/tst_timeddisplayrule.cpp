/*
 * Checks the rule that decides when the timed display is due. isDisplaySecond judges one tick from
 * the current time, the display time and the previous tick. displayTime turns the three stored
 * strings into a QTime. A TimedDisplay object reads the store on every tick and keeps each tick as
 * the next one's previous tick.
 */
#include "rune/TimedDisplay.h"
#include "settings/SettingsStore.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
const QDate Today(2026, 12, 13);
const QDate Tomorrow(2026, 12, 14);

// Builds a local date-time; msec defaults to 0 so most rows tick on a whole second.
QDateTime at(QDate day, int hour, int minute, int second, int msec = 0)
{
    return QDateTime(day, QTime(hour, minute, second, msec));
}
} // namespace

class TestTimedDisplayRule : public QObject {
    Q_OBJECT

private slots:
    void displaySecond_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QTime>("display");
        QTest::addColumn<QDateTime>("previous"); // invalid: the first tick
        QTest::addColumn<bool>("reached");
        const QTime seven(7, 0, 0);
        // The rows expect a tick inside the display second always to count, and a later tick to
        // count only when the previous tick came before the display second and at most three
        // seconds earlier, as from 6:59:58 to 7:00:01; with no previous tick only the display
        // second itself counts.
        QTest::newRow("on the second")
            << at(Today, 7, 0, 0) << seven << at(Today, 6, 59, 59) << true;
        QTest::newRow("late within the second")
            << at(Today, 7, 0, 0, 999) << seven << at(Today, 6, 59, 59, 998) << true;
        QTest::newRow("first tick on the second")
            << at(Today, 7, 0, 0) << seven << QDateTime() << true;
        QTest::newRow("second tick in the same second")
            << at(Today, 7, 0, 0, 600) << seven << at(Today, 7, 0, 0) << true;
        QTest::newRow("a second early")
            << at(Today, 6, 59, 59) << seven << at(Today, 6, 59, 58) << false;
        QTest::newRow("the second after, shown already")
            << at(Today, 7, 0, 1) << seven << at(Today, 7, 0, 0) << false;
        QTest::newRow("one second late")
            << at(Today, 7, 0, 1) << seven << at(Today, 6, 59, 59) << true;
        QTest::newRow("three seconds gap")
            << at(Today, 7, 0, 1) << seven << at(Today, 6, 59, 58) << true;
        // Four seconds back is one too many: 6:59:57 to 7:00:01 is not caught up.
        QTest::newRow("four seconds gap does not catch up")
            << at(Today, 7, 0, 1) << seven << at(Today, 6, 59, 57) << false;
        QTest::newRow("a stall of minutes does not catch up")
            << at(Today, 7, 3, 0) << seven << at(Today, 6, 59, 0) << false;
        QTest::newRow("first tick after the second")
            << at(Today, 7, 0, 1) << seven << QDateTime() << false;
        // The gap rule holds across midnight: 23:59:59 to 0:00:01 the next day covers the display
        // second 0:00:00.
        QTest::newRow("midnight display, late tick across midnight")
            << at(Tomorrow, 0, 0, 1) << QTime(0, 0, 0) << at(Today, 23, 59, 59) << true;
        QTest::newRow("last second of the day, late tick across midnight")
            << at(Tomorrow, 0, 0, 1) << QTime(23, 59, 59) << at(Today, 23, 59, 58) << true;
        QTest::newRow("across midnight, display not in the gap")
            << at(Tomorrow, 0, 0, 1) << seven << at(Today, 23, 59, 59) << false;
        // A tick earlier than the previous one, after the clock was set back, counts only when it
        // lands in the display second itself.
        QTest::newRow("clock set back over the second")
            << at(Today, 6, 59, 58) << seven << at(Today, 7, 0, 5) << false;
        QTest::newRow("clock set back onto the second")
            << at(Today, 7, 0, 0) << seven << at(Today, 7, 30, 0) << true;
        // A jump of a whole day is far beyond the three-second gap, so the display second it
        // skipped is not shown.
        QTest::newRow("clock set a day ahead")
            << at(Tomorrow, 7, 0, 1) << seven << at(Today, 6, 59, 59) << false;
        // An invalid display time is never reached.
        QTest::newRow("unreadable display time")
            << at(Today, 7, 0, 0) << QTime() << at(Today, 6, 59, 59) << false;
    }

    void displaySecond()
    {
        QFETCH(QDateTime, now);
        QFETCH(QTime, display);
        QFETCH(QDateTime, previous);
        QFETCH(bool, reached);
        QCOMPARE(TimedDisplay::isDisplaySecond(now, display, previous), reached);
    }

    void storedDisplayTime_data()
    {
        QTest::addColumn<QStringList>("stored"); // "Hour", "Minute", "Second"
        QTest::addColumn<QTime>("display");
        // Any field out of range or not a number makes the whole time invalid rather than clamped;
        // hour 24 is out of range, not midnight.
        QTest::newRow("as written") << QStringList{"7", "0", "30"} << QTime(7, 0, 30);
        QTest::newRow("last items") << QStringList{"23", "59", "59"} << QTime(23, 59, 59);
        QTest::newRow("hour 24") << QStringList{"24", "0", "0"} << QTime();
        QTest::newRow("minute 60") << QStringList{"7", "60", "0"} << QTime();
        QTest::newRow("negative second") << QStringList{"7", "0", "-1"} << QTime();
        QTest::newRow("missing hour") << QStringList{"", "0", "0"} << QTime();
        QTest::newRow("words") << QStringList{"seven", "0", "0"} << QTime();
    }

    void storedDisplayTime()
    {
        QFETCH(QStringList, stored);
        QFETCH(QTime, display);
        QCOMPARE(TimedDisplay::displayTime(stored[0], stored[1], stored[2]), display);
    }

    // The ticks remember each other and read the display time the store holds at that moment.
    void ticksFollowTheStoreAndRememberThePreviousTick()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.filePath("s.ini"));
        store.WriteSetting("Hour", "7");
        store.WriteSetting("Minute", "0");
        store.WriteSetting("Second", "0");
        TimedDisplay display(store);
        // Before the display second nothing shows, and this tick becomes the previous one.
        QVERIFY(!display.tick(at(Today, 6, 59, 59)));
        QVERIFY(display.tick(at(Today, 7, 0, 1))); // late, but the previous tick was before
        // The previous tick, 7:00:01, is already past the display second, so the late window does
        // not show it twice.
        QVERIFY(!display.tick(at(Today, 7, 0, 2)));

        // The store changes between ticks; the next ticks use the new display time 7:05:00 without
        // a new TimedDisplay.
        store.WriteSetting("Minute", "5");
        QVERIFY(!display.tick(at(Today, 7, 0, 3)));
        QVERIFY(display.tick(at(Today, 7, 5, 0)));
    }
};

QTEST_GUILESS_MAIN(TestTimedDisplayRule)
#include "tst_timeddisplayrule.moc"
