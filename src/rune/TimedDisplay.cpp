#include "rune/TimedDisplay.h"

#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "settings/StoredValues.h"

namespace {
// Whole seconds of local wall-clock time, from the date and time fields alone: every local
// QDateTime that is made or compared looks at the time zone file again, which cost the idle
// tick four system calls a second.
qint64 wallSecond(QDate date, QTime time)
{
    return date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000;
}
} // namespace

TimedDisplay::TimedDisplay(const SettingsStore& store)
    : m_store(store)
{}

bool TimedDisplay::tick(const QDateTime& now)
{
    using namespace SettingsKeys;
    // One look at the disk for the three keys: the tick runs every second, idle or not.
    const QStringList stored = m_store.readSettings({Hour, Minute, Second});
    const bool reached =
        isDisplaySecond(now, displayTime(stored[0], stored[1], stored[2]), m_previousTick);
    m_previousTick = now;
    return reached;
}

QTime TimedDisplay::displayTime(const QString& hour, const QString& minute, const QString& second)
{
    const auto h = StoredValues::toNumberIn(hour, 0, 23);
    const auto m = StoredValues::toNumberIn(minute, 0, 59);
    const auto s = StoredValues::toNumberIn(second, 0, 59);
    if (!h || !m || !s)
        return {};
    return QTime(*h, *m, *s);
}

bool TimedDisplay::isDisplaySecond(const QDateTime& now, QTime display,
                                   const QDateTime& previousTick)
{
    if (!display.isValid())
        return false;
    const qint64 current = wallSecond(now.date(), now.time());
    if (current == wallSecond(now.date(), display))
        return true;
    if (!previousTick.isValid())
        return false;
    const qint64 previous = wallSecond(previousTick.date(), previousTick.time());
    const qint64 gap = current - previous;
    if (gap < 2 || gap > MaxTickGapSeconds)
        return false;
    // The display second fell between two ticks: on the day of either end of the gap.
    for (const QDate day : {previousTick.date(), now.date()}) {
        const qint64 candidate = wallSecond(day, display);
        if (previous < candidate && candidate < current)
            return true;
    }
    return false;
}
