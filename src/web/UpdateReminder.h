#pragma once

#include <QString>

class Clock;
class DateText;
class MessageBoxes;
class PageLauncher;
class SettingsStore;

// Offers the download page at start, at most once in any 15 days. Its only memory is one
// setting whose name and value are both scrambled.
class UpdateReminder {
public:
    // A stored date this many days or fewer from today, either way, asks nothing.
    static constexpr int QuietDays = 14;

    UpdateReminder(SettingsStore& store, const Clock& clock, const DateText& dateText,
                   MessageBoxes& messages, PageLauncher& pages);

    void CheckUpdateReminder();

private:
    void storeToday();

    SettingsStore& m_store;
    const Clock& m_clock;
    const DateText& m_dateText;
    MessageBoxes& m_messages;
    PageLauncher& m_pages;
};
