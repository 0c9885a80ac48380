#include "platform/Executable.h"

#include <QCoreApplication>
#include <QDir>

namespace Executable {

// Windows names files in UTF-16 throughout, so Qt's text form is the path exactly.
QString folder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

} // namespace Executable
