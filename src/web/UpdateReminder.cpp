#include "web/UpdateReminder.h"

#include "services/Clock.h"
#include "services/MessageBoxes.h"
#include "services/ProgramTexts.h"
#include "settings/DateText.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "web/PageLauncher.h"
#include "web/Scrambler.h"

#include <QDate>

UpdateReminder::UpdateReminder(SettingsStore& store, const Clock& clock, const DateText& dateText,
                               MessageBoxes& messages, PageLauncher& pages)
    : m_store(store)
    , m_clock(clock)
    , m_dateText(dateText)
    , m_messages(messages)
    , m_pages(pages)
{}

void UpdateReminder::CheckUpdateReminder()
{
    const QString stored =
        UnscrambleText(m_store.ReadSetting(ScrambleText(SettingsKeys::Duration), QString()));
    // A date that no longer reads (the date format changed, the value was edited) says nothing
    // about when the user was last asked, so it counts as a first start: today replaces it and
    // nobody is asked.
    const QDate storedDate = m_dateText.fromText(stored);
    if (!storedDate.isValid()) {
        storeToday();
        return;
    }

    const qint64 days = m_clock.today().daysTo(storedDate);
    if (days >= -QuietDays && days <= QuietDays)
        return;

    const MessageAnswer answer =
        m_messages.show(ProgramTexts::UpdateQuestion, MessageStyle::YesNoInformation);
    storeToday();
    if (answer == MessageAnswer::Yes)
        m_pages.OpenPage(PageKeys::DownloadWebPage);
}

void UpdateReminder::storeToday()
{
    const QDate today = m_clock.today();
    QString text = m_dateText.toText(today);
    // Some locales write their short dates with digits or letters outside the code page the
    // scrambler works in; those would not come back. ISO 8601 always does, and reads back too.
    if (UnscrambleText(ScrambleText(text)) != text)
        text = today.toString(Qt::ISODate);
    m_store.WriteSetting(ScrambleText(SettingsKeys::Duration), ScrambleText(text));
}
