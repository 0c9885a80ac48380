#pragma once

#include "services/ProgramVersion.h"

#include <QString>

namespace ProgramInfo {
inline const QString Title = QStringLiteral("Zell Omenday");
inline const QString Version = QString::fromLatin1(ProgramVersion::Text);
// The caption of every window.
inline const QString Caption = Title + QStringLiteral(" v") + Version;
// The name of the settings folder and file, the lock and the start-at-login entry. Fixed, not
// taken from the executable's path, whose bytes may not decode.
inline const QString ExeName = QStringLiteral("ZellFreeOmenday");
} // namespace ProgramInfo
