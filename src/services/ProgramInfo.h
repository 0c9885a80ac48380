#pragma once

#include <QString>

namespace ProgramInfo {
inline const QString Title = QStringLiteral("Zell Omenday");
inline const QString Caption = QStringLiteral("Zell Omenday v1.25");
} // namespace ProgramInfo
