#pragma once

#include <QPixmap>

struct RuneEntry;

// The rune card of the main window as the rune operations see it.
class RuneCard {
public:
    virtual ~RuneCard() = default;
    // One decoded picture serves both picCard and picCard2.
    virtual void setCardPicture(const QPixmap& picture) = 0;
    virtual void setCardTexts(const RuneEntry& rune) = 0;
};
