/*
 * Texts of the About window, named after the controls that show them. The title and the large
 * heading are both the program's caption. The description and the home page link are functions, so
 * they can include the site base that the caller passes in.
 */
#pragma once

#include "services/ProgramInfo.h"

#include <QString>

// Every text of the About window, named after the control that shows it.
namespace frmAboutTexts {
inline const QString& Caption = ProgramInfo::Caption;
inline const QString& Label2 = ProgramInfo::Caption;
inline QString Label1(const QString& site)
{
    return QStringLiteral(
               "Zell Omenday is a daily divination technique based on rune stones. This software "
               "displays a lucky rune stone for the day and explains the keywords and meaning. "
               "This software can be used as a reference point to start your day. Copyright "
               "\u00a9 Quorvane Softwares, %1, all rights reserved.")
        .arg(site);
}
inline QString lblHomePage(const QString& site)
{
    // The site base follows the fixed words directly, with nothing added after it.
    return QStringLiteral("Click here to visit ") + site;
}
inline const QString Label6 = QStringLiteral(
    "Home Business Opportunity. Start your own Internet business and make money online. Get this "
    "software fully branded for your website.");
inline const QString Label5 = QStringLiteral("Click here for more details");
inline const QString cmdOK = QStringLiteral("&OK");
} // namespace frmAboutTexts
