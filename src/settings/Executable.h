#pragma once

#include <QString>

// The running executable's name and folder, as the store and the startup entry key on them.
namespace Executable {
// File name without folder and, on Windows, without ".exe".
QString baseName();
// Absolute folder, without a trailing separator (except at a root).
QString folder();
// The file name the startup entry runs: baseName() plus ".exe" on Windows.
QString fileName(const QString& baseName);
} // namespace Executable
