#include "platform/FileCopy.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileCopy {

int writeAll(int fd, const QByteArray& data)
{
    const char* next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        next += written;
        left -= written;
    }
    return 0;
}

Existing existing(const QByteArray& path)
{
    struct stat old = {};
    if (::stat(path.constData(), &old) != 0)
        return {};
    return {true, ::access(path.constData(), W_OK) == 0, Mode(old.st_mode & 07777),
            qint64(old.st_mtim.tv_sec) * 1000 + old.st_mtim.tv_nsec / 1000000};
}

int writeBeside(const QByteArray& path, const QByteArray& data, std::optional<Mode> mode,
                QByteArray& copy)
{
    int fd = -1;
    // A name nobody holds, as mkstemp finds one; unlike mkstemp's, the new file's mode is left to
    // the system and the user's file-creation mask.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        copy = copyName(path);
        fd = ::open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return errno;
    // The mask may have taken bits of the old file's mode away.
    int error = !mode || ::fchmod(fd, mode_t(*mode)) == 0 ? 0 : errno;
    if (error == 0)
        error = writeAll(fd, data);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(copy.constData());
    return error;
}

void stampLaterThan(const QByteArray& path, qint64 modifiedMs)
{
    timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 nowMs = qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    if (nowMs <= modifiedMs) {
        const qint64 later = modifiedMs + 1;
        now.tv_sec = time_t(later / 1000);
        now.tv_nsec = long(later % 1000) * 1000000;
    }
    const timespec times[2] = {now, now};
    ::utimensat(AT_FDCWD, path.constData(), times, 0);
}

int renameOver(const QByteArray& copy, const QByteArray& path)
{
    return ::rename(copy.constData(), path.constData()) == 0 ? 0 : errno;
}

void remove(const QByteArray& path)
{
    ::unlink(path.constData());
}

bool syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Makes sure the folder is there and takes new files, as opening the Run key for writing does on
// Windows; with `create` it makes the folder and its missing parents first. 0 or the errno that
// stands in the way.
int openFolderForWriting(const QByteArray& path, bool create)
{
    if (create) {
        for (qsizetype slash = path.indexOf('/', 1); slash != -1;
             slash = path.indexOf('/', slash + 1)) {
            if (::mkdir(path.left(slash).constData(), 0700) != 0 && errno != EEXIST)
                return errno;
        }
        if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    // mkdir gives EEXIST for a file in the way too; opening the folder tells the two apart.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    // Checked up front, so a folder without write access is told as the opening failure it is,
    // before anything is written or removed.
    if (::faccessat(AT_FDCWD, path.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return errno;
    return 0;
}

} // namespace FileCopy
