#include "platform/Executable.h"

#include <QFile>

#include <climits>
#include <unistd.h>

namespace Executable {

QString folder()
{
    // The path's own bytes: Qt's decoded form silently loses what is not valid text.
    QByteArray path(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
    if (length <= 0 || length >= path.size())
        return {};
    path.truncate(length);
    const QByteArray bytes = path.left(qMax<qsizetype>(path.lastIndexOf('/'), 1));
    const QString decoded = QFile::decodeName(bytes);
    return QFile::encodeName(decoded) == bytes ? decoded : QString();
}

} // namespace Executable
