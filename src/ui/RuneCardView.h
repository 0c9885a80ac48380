#pragma once

#include "ui/CaptionFrame.h"

class QLabel;
class QPixmap;
class QPushButton;
struct RuneEntry;

// The rune card, fraRune: the day's rune in its picture, with its name, meaning, keywords and
// other names, and the button to the settings panel.
class RuneCardView : public CaptionFrame {
    Q_OBJECT
public:
    explicit RuneCardView(QWidget* parent);

    void setPicture(const QPixmap& picture);
    void setTexts(const RuneEntry& rune);
    // The card's first control in the window's tab order.
    QWidget* firstControl() const;

signals:
    void settingsRequested();

private:
    QPushButton* cmdSettings;
    QLabel* picCard;
    QLabel* Label8;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* lblKeywards;
    QLabel* lblCardDesc;
    QLabel* lblCardName;
    QLabel* lblAlternativeName;
};
