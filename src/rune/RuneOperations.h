#pragma once

#include <QDate>

class DateText;
class RandomSource;
class RuneCard;
class SettingsStore;

// Showing, drawing and the once-a-day rule. Works on the card through RuneCard, so the rules
// run in tests without a window.
class RuneOperations {
public:
    RuneOperations(SettingsStore& store, RandomSource& random, const DateText& dates,
                   RuneCard& card);

    // Shows rune `index` with the picture of the stored set and stores it as "Card". An index
    // outside 1 to 25 (only from a hand-edited store) is replaced by a fresh draw.
    void ShowRuneCard(int index);
    void DrawRandomRune();
    // Draws when the stored "Date" has come by `today` (or cannot be read), storing the day after
    // and the drawn "Card" together before the card is shown. The caller reads the clock once: a
    // second look could fall on the next day.
    bool DrawDailyRune(QDate today);
    // The timed display's renewal: picture of the stored "Card" in the stored set, texts
    // untouched. A "Card" outside 1 to 25 is mended by a draw.
    void RenewCardPictures();

private:
    // The picture of the stored set and the texts of rune `index` (1 to 25); stores nothing.
    void showCard(int index);

    SettingsStore& m_store;
    RandomSource& m_random;
    const DateText& m_dates;
    RuneCard& m_card;
};
