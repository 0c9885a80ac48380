#pragma once

#include <QString>

// The main window's advertising texts, exactly as the labels show them.
namespace frmMainTexts {
inline const QString Label61 = QStringLiteral(
    "The best mystic discussion forum online! Friendly talk on runes, tarot and dreams. "
    "Visit www.quorvane.example now!");
// "&&" so the label shows one ampersand instead of taking it as an access key.
inline const QString lblCobrand = QStringLiteral(
    "Co-brand this software for your site. Put your site's name && link into the program and "
    "give it away to your visitors. See the help for details. Click Here for more info on "
    "co-branding.");
inline const QString lblFullBrand = QStringLiteral(
    "Home Business Opportunity. Get a fully branded copy of this program bearing your own name "
    "and web site, to offer from your own site. Click here for more details.");
} // namespace frmMainTexts
