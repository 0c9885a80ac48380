#include "rune/RuneOperations.h"

#include "rune/RuneCard.h"
#include "rune/RuneCatalogue.h"
#include "rune/RuneSet.h"
#include "services/RandomSource.h"
#include "settings/DateText.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "settings/StoredValues.h"

RuneOperations::RuneOperations(SettingsStore& store, RandomSource& random, const DateText& dates,
                               RuneCard& card)
    : m_store(store)
    , m_random(random)
    , m_dates(dates)
    , m_card(card)
{}

void RuneOperations::ShowRuneCard(int index)
{
    if (index < RuneCatalogue::First || index > RuneCatalogue::Last) {
        DrawRandomRune();
        return;
    }
    showCard(index);
    m_store.WriteSetting(SettingsKeys::Card, QString::number(index));
}

void RuneOperations::showCard(int index)
{
    if (const auto set = PictureSets::chosen(m_store))
        m_card.setCardPicture(RuneSets::picture(*set, index));
    m_card.setCardTexts(RuneCatalogue::at(index));
}

void RuneOperations::DrawRandomRune()
{
    ShowRuneCard(drawIndex());
}

int RuneOperations::drawIndex()
{
    const float r = m_random.next();
    const int index = int(r * 25.0f + 1.0f);
    // Single-precision rounding can carry r just below 1 up to 26.
    return index > RuneCatalogue::Last ? RuneCatalogue::Last : index;
}

bool RuneOperations::DrawDailyRune(QDate today)
{
    const QDate due = m_dates.fromText(m_store.ReadSetting(SettingsKeys::Date));
    // An unreadable date counts as due, so a sound one is written.
    if (due.isValid() && today.daysTo(due) > 0)
        return false;
    const int index = drawIndex();
    // One replace of the file instead of two, and never a new date stored with the old card.
    m_store.WriteSettings({{SettingsKeys::Date, m_dates.toText(today.addDays(1))},
                           {SettingsKeys::Card, QString::number(index)}});
    showCard(index);
    return true;
}

void RuneOperations::RenewCardPictures()
{
    const auto index = StoredValues::toCardIndex(m_store.ReadSetting(SettingsKeys::Card));
    if (!index) {
        DrawRandomRune();
        return;
    }
    if (const auto set = PictureSets::chosen(m_store))
        m_card.setCardPicture(RuneSets::picture(*set, *index));
}
