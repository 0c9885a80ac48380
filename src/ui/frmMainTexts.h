/*
 * Holds every text of the main window as inline const globals, so all files that include this
 * header share one instance of each. The layout code hands these texts to the controls it makes.
 * In button and menu captions, a single ampersand marks the letter that works as the access key.
 */
#pragma once

#include "services/ProgramInfo.h"

#include <QString>
#include <QStringList>

// Every text of the main window, exactly as shown. A text is named after the control or menu
// entry that shows it; a message after what it tells; `Spoken` holds the names read out for
// controls that show no text of their own.
namespace frmMainTexts {
// This is a reference, not a copy, so the window title is always whatever ProgramInfo::Caption
// holds.
inline const QString& Caption = ProgramInfo::Caption;

// The frames and the advertising links.
inline const QString fraRune = QStringLiteral("Rune Stone For The Day");
// These captions belong to the group frames. Frame5 is made with an empty caption, which is why it
// gets a name under Spoken below.
inline const QString fraSettings = QStringLiteral("Omenday Settings");
inline const QString Frame1 = QStringLiteral("Select Rune Option");
inline const QString Frame3 = QStringLiteral("Display Mode");
inline const QString Frame4 = QStringLiteral("Display Time");
// The link on the client area: buildLayout draws it in yellow and lowers it behind the other
// controls.
inline const QString Label61 = QStringLiteral(
    "The best mystic discussion forum online! Friendly talk on runes, tarot and dreams. "
    "Visit www.quorvane.example now!");
// "&&" so the label shows one ampersand instead of taking it as an access key.
inline const QString lblCobrand = QStringLiteral(
    "Co-brand this software for your site. Put your site's name && link into the program and "
    "give it away to your visitors. See the help for details. Click Here for more info on "
    "co-branding.");
// This text shares its place in the bottom strip with lblCobrand, and bringCobrandToFront decides
// which of the two is seen.
inline const QString lblFullBrand = QStringLiteral(
    "Home Business Opportunity. Get a fully branded copy of this program bearing your own name "
    "and web site, to offer from your own site. Click here for more details.");

// The rune card; the card's own texts come from the rune catalogue.
inline const QString Label8 = QStringLiteral("Characteristics");
inline const QString Label3 = QStringLiteral("Keywords");
inline const QString Label4 = QStringLiteral("Alternative Names");
inline const QString lblKeywards = QStringLiteral("Keywords");
inline const QString lblCardDesc = QStringLiteral("Description");
inline const QString lblCardName = QStringLiteral("Card Name");
inline const QString lblAlternativeName = QStringLiteral("Alternative Names");
// The ampersand makes S this button's access key. mnuSettings uses the same letter, but only
// inside the open Tools menu.
inline const QString cmdSettings = QStringLiteral("&Settings");

// The settings panel.
inline const QString Label1 = QStringLiteral(
    "Let Zell Omenday show your lucky Rune Stone for the day! Set the date and time settings "
    "here.");
inline const QString optGold = QStringLiteral("Gold Rune");
inline const QString optIce = QStringLiteral("Ice Rune");
inline const QString optJade = QStringLiteral("Jade Rune");
inline const QString optSpirit = QStringLiteral("Spirit Rune");
inline const QString optStone = QStringLiteral("Stone Rune");
inline const QString optRun = QStringLiteral("Run at start-up");
inline const QString chkSysTray = QStringLiteral("Start at system tray");
inline const QString optDontRun = QStringLiteral("Don't run at start-up");
inline const QString Label5 = QStringLiteral("Hour");
inline const QString Label7 = QStringLiteral("Minute");
inline const QString Label6 = QStringLiteral("Second");
inline const QString cmdCalculateMoonPhase = QStringLiteral("Show &Omenday");
// E is this button's access key, while mnuExit below takes x.
inline const QString cmdExit = QStringLiteral("&Exit");
// The twelve month names, in calendar order.
inline const QStringList cboMonth = {
    QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
    QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
    QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
    QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};

// The menus.
inline const QString mnuPop = QStringLiteral("Show");
// These are the entries of the notification-area menu. buildMenus gives them no access keys.
inline const QString mnuExit1 = QStringLiteral("Exit");
inline const QString mnuFile = QStringLiteral("&File");
inline const QString mnuCalculateMoonPhase = QStringLiteral("Show &Omenday");
inline const QString mnuExit = QStringLiteral("E&xit");
inline const QString mnuTools = QStringLiteral("&Tools");
inline const QString mnuSettings = QStringLiteral("&Settings");
inline const QString mnuHelp = QStringLiteral("&Help");
inline const QString mnuOnline = QStringLiteral("&Online Help");
inline const QString mnuVisit = QStringLiteral("&Visit Us Online");
inline const QString mnuUpdate = QStringLiteral("Check for Software &Update");
inline const QString mnuAbout = QStringLiteral("&About Software");
inline const QString mnuDonate = QStringLiteral("&Donate");

// Messages.
inline const QString IncorrectDate = QStringLiteral("Please Enter Correct Date !");
inline const QString ConfirmQuit = QStringLiteral(" Are You Sure You Want To Quit Zell Omenday?");

namespace Spoken {
// The date and time lists are read out with short names, so cboDate is spoken as Day.
inline const QString picCard = QStringLiteral("Rune picture");
inline const QString picCard2 = QStringLiteral("Rune picture preview");
inline const QString cboHour = QStringLiteral("Hour");
inline const QString cboMinute = QStringLiteral("Minute");
inline const QString cboSecond = QStringLiteral("Second");
inline const QString cboDate = QStringLiteral("Day");
inline const QString cboMonth = QStringLiteral("Month");
inline const QString cboYear = QStringLiteral("Year");
// buildLayout sets this name on Frame5, the strip that holds both offers.
inline const QString Frame5 = QStringLiteral("Offers");
} // namespace Spoken
} // namespace frmMainTexts
