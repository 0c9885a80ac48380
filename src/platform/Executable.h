#pragma once

#include <QString>

// The running executable's folder, as the start-at-login entry names it.
namespace Executable {
// Absolute folder, without a trailing separator (except at a root). Empty when its name cannot be
// told exactly: bytes that do not decode as text would come back as other bytes.
QString folder();
} // namespace Executable
