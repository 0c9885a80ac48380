#pragma once

#include <QString>

// The running executable's name and folder, as the store and the startup entry key on them.
namespace Executable {
// File name without folder and, on Windows, without ".exe".
QString baseName();
// Absolute folder, without a trailing separator (except at a root).
QString folder();
} // namespace Executable
