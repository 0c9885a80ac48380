#pragma once

#include "services/ProgramInfo.h"
#include "services/ProgramTexts.h"

#include <QString>
#include <QStringList>

// Every text of the exit screen, named after the control that shows it; a message after what it
// tells. The refer-a-friend boxes' placeholders live with the program's texts, since the form's
// checks read them too.
namespace frmNagScreen2Texts {

inline const QString& Caption = ProgramInfo::Caption;
inline const QString& lblNagScreen2Caption = ProgramInfo::Caption;

// One is picked at random each time the window loads.
inline const QStringList Label2 = {
    QStringLiteral("Quorvane Softwares, such as this can be created and maintained only with your "
                   "support. Please support our discussion board by visiting our web site "
                   "regularly and taking part in its discussions and activities."),
    QStringLiteral("Please visit our web site regularly and take part in its discussions and "
                   "activities. Without your visits and your part in them, programs like this one "
                   "cannot be supported and maintained any longer."),
    QStringLiteral("Our web site is a free online discussion forum for all things mystic: runes, "
                   "tarot, astrology, dreams and much more. Please visit it regularly to help us "
                   "develop and maintain this program."),
    QStringLiteral("Our web site needs your help! Visiting it regularly and taking part in its "
                   "discussions and activities helps us to maintain this program and to develop "
                   "more Quorvane Softwares for you."),
};

// The run of spaces is wider than the label, so the wrapped label always starts the second half
// on a line of its own, whatever the font.
inline const QString Label3 =
    QStringLiteral("If you have enjoyed this software you will surely be interested in our other "
                   "Quorvane Softwares. We make a whole range of divination programs for "
                   "astrology, psychic readings, tarot, numerology and the occult, and each one of "
                   "them is simple to use, fun to play with and informative to read.") +
    QString(81, QLatin1Char(' ')) +
    QStringLiteral("Download them today and try them out for yourself. If you like them, please "
                   "tell your friends and family about them, so that they too can enjoy a glimpse "
                   "of what the future may hold for them. Visit our web site for the full list of "
                   "our programs.");

inline const QString Check1 = QStringLiteral("Click Here To Visit Quorvane Softwares Now");
inline const QString cmdClose = QStringLiteral("E&xit");
inline const QString Frame2 = QStringLiteral("Refer A Friend");
inline const QString cmdSubmit = QStringLiteral("Refer A Friend &Now");
inline const QString Frame6 = QStringLiteral("Download Quorvane Softwares");
inline const QString lblGoToHome = QStringLiteral("Click Here To Visit Quorvane Softwares");
// A multi-line box keeps its line breaks as CR LF, as the page expects them.
inline const QString txtMessage = QStringLiteral("Your Message\r\n");
inline const QString NoSpaceInEmail = QStringLiteral("Email Address Cannot Contain Space");

} // namespace frmNagScreen2Texts
