#pragma once

#include <QDateTime>

class SettingsStore;

// The once-a-second check of the timed display: is this tick the display second? The tick is
// a precise timer but may still come a little late, so a tick that finds the display second
// passed since the previous tick counts it as matched.
class TimedDisplay {
public:
    // A tick this late still counts a display second it skipped; longer gaps (sleep, a stalled
    // system) do not catch up.
    static constexpr int MaxTickGapSeconds = 3;

    explicit TimedDisplay(const SettingsStore& store);

    // Whether the tick at `now` is the display second stored as "Hour", "Minute" and "Second";
    // `now` is then the previous tick.
    bool tick(const QDateTime& now);

    // The display time the three stored texts give; invalid when one is no item of its list.
    static QTime displayTime(const QString& hour, const QString& minute, const QString& second);
    // The rule itself. `previousTick` is invalid on the first tick; an invalid `display` never
    // matches.
    static bool isDisplaySecond(const QDateTime& now, QTime display, const QDateTime& previousTick);

private:
    const SettingsStore& m_store;
    QDateTime m_previousTick;
};
