#pragma once

#include <QString>

// Texts of the main window's advertising line and bottom strip.
namespace frmMainTexts {
inline const QString Label61 = QStringLiteral("Label61");
inline const QString lblCobrand = QStringLiteral("Co-brand this software for your site.");
inline const QString lblFullBrand = QStringLiteral("Home Business Opportunity.");
} // namespace frmMainTexts
