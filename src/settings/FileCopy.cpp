/*
 * Writes new content to a uniquely named file beside the target. On failure, it removes that file
 * and reports the first errno.
 */
#include "settings/FileCopy.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int writeAll(int fd, const QByteArray& data)
{
    const char* next = data.constData();
    qsizetype left = data.size();
    // Short writes advance through the data, and writes interrupted by a signal are retried.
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
} // namespace

namespace FileCopy {

int writeBeside(const QByteArray& path, const QByteArray& data, mode_t mode, QByteArray& copy)
{
    copy = path + ".XXXXXX";
    // mkostemp fills in "XXXXXX" and creates the file exclusively. O_CLOEXEC keeps it out of child
    // processes.
    const int fd = ::mkostemp(copy.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    // The mode is set before writing, so the umask does not decide it.
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    if (error == 0)
        error = writeAll(fd, data);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    // A close error counts only when nothing failed before it.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(copy.constData());
    return error;
}

} // namespace FileCopy
