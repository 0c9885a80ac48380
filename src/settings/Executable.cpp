/*
 * Reads the running program's name and folder from QCoreApplication, so an application object must
 * exist first.
 */
#include "Executable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Executable {

QString baseName()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
#ifdef Q_OS_WIN
    // For example, "Omenday.EXE" gives "Omenday".
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return name.chopped(4);
#endif
    return name;
}

QString folder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

} // namespace Executable
