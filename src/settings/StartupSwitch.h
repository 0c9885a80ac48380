#pragma once

#include <QString>
#include <QStringList>

// The switch the start-at-login entry passes, which lets a login start go straight to the tray.
namespace StartupSwitch {
inline const QString Text = QStringLiteral("/STARTUP");

// True when the switch appears anywhere in the arguments (the program's own path not among
// them), inside another argument too, in exactly this letter case.
bool isIn(const QStringList& arguments);
} // namespace StartupSwitch
