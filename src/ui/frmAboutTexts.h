#pragma once

#include "services/ProgramInfo.h"

#include <QString>

// Every text the About window shows.
namespace frmAboutTexts {
inline const QString Caption = ProgramInfo::Caption;
inline const QString Title = ProgramInfo::Caption;
inline const QString Description = QStringLiteral(
    "Zell Omenday is a daily divination technique based on rune stones. This software displays a "
    "lucky rune stone for the day and explains the keywords and meaning. This software can be "
    "used as a reference point to start your day.");
inline QString rightsNotice(const QString& site)
{
    return QStringLiteral("Copyright \u00a9 Quorvane Softwares, %1, all rights reserved.")
        .arg(site);
}
inline const QString VisitLead = QStringLiteral("Click here to visit ");
inline const QString BusinessOffer = QStringLiteral(
    "Home Business Opportunity. Start your own Internet business and make money online. Get this "
    "software fully branded for your website.");
inline const QString MoreDetails = QStringLiteral("Click here for more details");
inline const QString Ok = QStringLiteral("&OK");
} // namespace frmAboutTexts
