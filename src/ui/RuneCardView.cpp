/*
 * Builds the rune card and fills it in for each rune. The constructor makes the controls back to
 * front and sizes the headings and name label to their text. It then lowers the labels so they
 * draw behind the button and picture, and passes the button's click on as settingsRequested. The
 * window then calls setPicture and setTexts for each rune it shows; setTexts sizes the name label
 * to the new name and keeps its left edge.
 */
#include "ui/RuneCardView.h"

#include "rune/RuneCatalogue.h"
#include "ui/Look.h"
#include "ui/MainWindowControls.h"
#include "ui/frmMainTexts.h"

#include <QLabel>
#include <QPushButton>

using namespace Look;
using namespace MainWindowControls;

RuneCardView::RuneCardView(QWidget* parent)
    : CaptionFrame(frmMainTexts::fraRune, CaptionFrame::Border::Etched, parent)
{
    styleFrame(this, "fraRune", verdana(9, Bold));

    // Back to front.
    cmdSettings = greyButton(this, "cmdSettings", frmMainTexts::cmdSettings);
    picCard = picture(this, "picCard", frmMainTexts::Spoken::picCard);
    const QFont heading = verdana(8.25, Bold | Underlined);
    Label8 = label(this, "Label8", frmMainTexts::Label8, Orange, heading);
    Label3 = label(this, "Label3", frmMainTexts::Label3, Orange, heading);
    Label4 = label(this, "Label4", frmMainTexts::Label4, Orange, heading);
    lblKeywards = label(this, "lblKeywards", frmMainTexts::lblKeywards, PaleYellow, windowFont());
    lblKeywards->setWordWrap(true);
    // The outline goes at the place the table gives Shape1; it is not a control of its own.
    addOutline(placeOf("Shape1"));
    // The longest meanings need a hair less than the font's line spacing to fit.
    lblCardDesc = label(this, "lblCardDesc", frmMainTexts::lblCardDesc, PaleYellow, windowFont(),
                        Qt::AlignLeft, LabelKind::Paragraph);
    lblCardDesc->setWordWrap(true);
    lblCardName = label(this, "lblCardName", frmMainTexts::lblCardName, Green, verdana(9.75, Bold),
                        Qt::AlignHCenter);
    lblAlternativeName = label(this, "lblAlternativeName", frmMainTexts::lblAlternativeName,
                               PaleYellow, windowFont());
    // Only these four get text-sized; the other labels keep the width and height of their places,
    // which their wrapping needs.
    for (QLabel* sized : {Label8, Label3, Label4, lblCardName})
        sizeToText(sized);

    // Labels are drawn on their container's surface, behind its child controls; lowering them
    // front to back keeps their own order.
    for (QLabel* drawn :
         {lblAlternativeName, lblCardName, lblCardDesc, lblKeywards, Label4, Label3, Label8})
        drawn->lower();

    // The card only passes the click on; the window connects this signal to raising the settings
    // panel.
    connect(cmdSettings, &QPushButton::clicked, this, &RuneCardView::settingsRequested);
}

void RuneCardView::setPicture(const QPixmap& picture)
{
    picCard->setPixmap(picture);
    // The label takes the picture's size in device-independent pixels, so a 200×300 pixmap with a
    // pixel ratio of 2 gets a 100×150 label rather than being clipped.
    picCard->resize(picture.deviceIndependentSize().toSize());
}

void RuneCardView::setTexts(const RuneEntry& rune)
{
    // The rune texts are Latin-1 bytes; each byte becomes one character.
    lblCardName->setText(QString::fromLatin1(rune.name));
    // adjustSize makes the width follow the new name; the saved top-left corner puts the label
    // back where it stood.
    const QPoint left = lblCardName->pos();
    lblCardName->adjustSize();
    lblCardName->move(left);
    lblCardDesc->setText(QString::fromLatin1(rune.description));
    lblKeywards->setText(QString::fromLatin1(rune.keywords));
    lblAlternativeName->setText(QString::fromLatin1(rune.alternativeNames));
    // The spoken names follow the shown texts and replace the control names that name() gave them.
    for (QLabel* text : {lblCardName, lblCardDesc, lblKeywards, lblAlternativeName})
        text->setAccessibleName(text->text());
}

QWidget* RuneCardView::firstControl() const
{
    // This is the button the window focuses when it raises the card.
    return cmdSettings;
}
