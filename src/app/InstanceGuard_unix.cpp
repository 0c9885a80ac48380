/*
 * Reports true only when the file can be stat'ed and another user owns it.
 */
#include "app/InstanceGuard.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

bool InstanceGuard::madeByAnotherUser(const QString& path)
{
    struct stat lock = {};
    return ::stat(QFile::encodeName(path).constData(), &lock) == 0 && lock.st_uid != ::geteuid();
}
