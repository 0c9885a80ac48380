#include "platform/InstanceGuard.h"

#include "platform/FileCopy.h"
#include "services/ProgramTexts.h"

#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// A flock belongs to the open file, so the kernel drops it when its process ends however it
// ends: a file nobody holds is free whatever it says, and no flush is needed, since after a crash
// of the machine nobody holds anything.
class InstanceGuard::HeldLock {
public:
    HeldLock(QByteArray path, int fd)
        : m_path(std::move(path))
        , m_fd(fd)
    {}
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    // Removed while still held: a copy that opened the old file before this then finds the name
    // gone or taken by a new file, and starts over.
    ~HeldLock()
    {
        ::unlink(m_path.constData());
        ::close(m_fd);
    }

private:
    QByteArray m_path;
    int m_fd;
};

namespace {
// Each try that finds its file removed or replaced under it means another copy ended or began
// meanwhile; a few settle any real race.
constexpr int Tries = 5;

enum class Take { Held, Moved, ByAnotherCopy, OfAnotherUser, Failed };

Take take(int fd, const QByteArray& path)
{
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0)
        return Take::Failed;
    // Root opens any file: the owner, not the open, tells another user's lock.
    if (opened.st_uid != ::geteuid())
        return Take::OfAnotherUser;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? Take::ByAnotherCopy : Take::Failed;
    struct stat named = {};
    if (::stat(path.constData(), &named) != 0)
        return errno == ENOENT ? Take::Moved : Take::Failed;
    return named.st_dev == opened.st_dev && named.st_ino == opened.st_ino ? Take::Held
                                                                          : Take::Moved;
}

QString whyNotOpened(const QByteArray& path, int error)
{
    struct stat existing = {};
    if (::stat(path.constData(), &existing) == 0 && existing.st_uid != ::geteuid())
        return ProgramTexts::LockOfAnotherUser;
    if (error == EACCES || error == EROFS)
        return ProgramTexts::LockFolderNotWritable;
    return ProgramTexts::LockFolderFull;
}

// What the lock files of earlier versions held, so that they and the tools that read the holder
// still understand it: the process id first, then the program's and the machine's names.
bool nameOwner(int fd, const QString& exeBaseName)
{
    const QByteArray owner = QByteArray::number(qint64(::getpid())) + '\n' + exeBaseName.toUtf8() +
                             '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
    return ::ftruncate(fd, 0) == 0 && FileCopy::writeAll(fd, owner) == 0;
}
} // namespace

void InstanceGuard::Release::operator()(HeldLock* lock) const
{
    delete lock;
}

InstanceGuard::Outcome InstanceGuard::lockFile()
{
    const QByteArray path = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < Tries; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return cannotLock(whyNotOpened(path, errno));
        const Take taken = take(fd, path);
        if (taken == Take::Held) {
            if (nameOwner(fd, m_exeBaseName)) {
                m_held.reset(new HeldLock(path, fd));
                return Outcome::Acquired;
            }
            ::unlink(path.constData());
        }
        ::close(fd);
        switch (taken) {
        case Take::Moved:
            continue;
        case Take::ByAnotherCopy:
            return Outcome::HeldByAnotherCopy;
        case Take::OfAnotherUser:
            return cannotLock(ProgramTexts::LockOfAnotherUser);
        case Take::Held: // the owner could not be written
        case Take::Failed:
            break;
        }
        return cannotLock(ProgramTexts::LockFolderFull);
    }
    // Copies began and ended on every try: one of them runs now.
    return Outcome::HeldByAnotherCopy;
}
