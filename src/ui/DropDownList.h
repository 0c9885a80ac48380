#pragma once

#include <QComboBox>

// A combo box whose drop-down is made when it is first needed. QComboBox makes it at once on a
// change of font, to hand the font on; made later, as a child of the list, it takes the list's
// font by itself. Six lists that are seldom opened need not carry six item views from the start.
class DropDownList : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void changeEvent(QEvent* event) override;
};
