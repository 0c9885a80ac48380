/*
 * Applies the rune rules to a settings store, a random source, a date formatter and a card view.
 * ShowRuneCard and DrawRandomRune show a rune and store it as the card. DrawDailyRune checks the
 * stored date and writes the next date and the drawn card in one call before it shows the card.
 * RenewCardPictures repaints only the picture of the stored card. Every path that paints looks up
 * the chosen picture set again at that moment.
 */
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
    // Only DrawRandomRune calls back into this method. It passes 1 to 25 when next() keeps to [0,
    // 1), so the second call shows and stores the card.
    if (index < RuneCatalogue::First || index > RuneCatalogue::Last) {
        DrawRandomRune();
        return;
    }
    showCard(index);
    // The card is stored after it is shown, as decimal text.
    m_store.WriteSetting(SettingsKeys::Card, QString::number(index));
}

void RuneOperations::showCard(int index)
{
    // With no set chosen, the picture stays as it was and only the texts change.
    if (const auto set = PictureSets::chosen(m_store))
        m_card.setCardPicture(RuneSets::picture(*set, index));
    m_card.setCardTexts(RuneCatalogue::at(index));
}

namespace {
int drawIndex(RandomSource& random)
{
    const float r = random.next();
    // For example, r = 0 gives 1, r = 0.5 gives int(13.5) = 13, and r = 0.97 gives int(25.25) =
    // 25.
    const int index = int(r * 25.0f + 1.0f);
    // Single-precision rounding can carry r just below 1 up to 26.
    return index > RuneCatalogue::Last ? RuneCatalogue::Last : index;
}

bool isDrawDue(const SettingsStore& store, const DateText& dates, QDate today)
{
    // Due when today is on or past the stored day. With tomorrow stored, daysTo is 1 and nothing
    // is drawn.
    const QDate due = dates.fromText(store.ReadSetting(SettingsKeys::Date));
    // An unreadable date counts as due, so a sound one is written.
    return !due.isValid() || today.daysTo(due) <= 0;
}

// One replace of the file for both, so a new date is never stored with the old card.
SettingsStore::KeyValues dailyDraw(const DateText& dates, QDate today, int index)
{
    // Storing tomorrow makes the next draw due one day later.
    return {{SettingsKeys::Date, dates.toText(today.addDays(1))},
            {SettingsKeys::Card, QString::number(index)}};
}
} // namespace

void RuneOperations::DrawRandomRune()
{
    ShowRuneCard(drawIndex(m_random));
}

bool RuneOperations::DrawDailyRune(QDate today)
{
    if (!isDrawDue(m_store, m_dates, today))
        return false;
    const int index = drawIndex(m_random);
    m_store.WriteSettings(dailyDraw(m_dates, today, index));
    showCard(index);
    return true;
}

void RuneOperations::RenewCardPictures()
{
    // A missing or out-of-range card gives no index.
    const auto index = StoredValues::toCardIndex(m_store.ReadSetting(SettingsKeys::Card));
    if (!index) {
        // The draw sets texts and picture and stores a new card.
        DrawRandomRune();
        return;
    }
    if (const auto set = PictureSets::chosen(m_store))
        m_card.setCardPicture(RuneSets::picture(*set, *index));
}
