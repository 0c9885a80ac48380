#pragma once

#include <QString>

namespace ProgramInfo {
inline const QString Title = QStringLiteral("Zell Omenday");
inline const QString Caption = QStringLiteral("Zell Omenday v1.25");
// The name of the settings folder and file, the lock and the start-at-login entry. Fixed, not
// taken from the executable's path, whose bytes may not decode.
inline const QString ExeName = QStringLiteral("ZellFreeOmenday");
} // namespace ProgramInfo
