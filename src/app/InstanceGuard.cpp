#include "app/InstanceGuard.h"

#include "services/ProgramTexts.h"

#include <QDir>
#include <QThread>

InstanceGuard::InstanceGuard(const QString& folder, const QString& exeBaseName)
    : m_folder(folder)
    , m_path(folder + QLatin1Char('/') + exeBaseName + QStringLiteral(".lock"))
    , m_lock(m_path)
{
    // Age alone must never make a live instance's lock look stale.
    m_lock.setStaleLockTime(0);
}

InstanceGuard::Outcome InstanceGuard::tryAcquire()
{
    if (!QDir().mkpath(m_folder))
        return cannotLock(ProgramTexts::LockFolderNotMade);
    if (m_lock.tryLock(0))
        return Outcome::Acquired;
    switch (m_lock.error()) {
    case QLockFile::LockFailedError:
        break;
    case QLockFile::PermissionError:
        return cannotLock(ProgramTexts::LockFolderNotWritable);
    default:
        return cannotLock(ProgramTexts::LockFolderFull);
    }
    // A lock that another user made is no copy of this user's program.
    if (madeByAnotherUser(m_path))
        return cannotLock(ProgramTexts::LockOfAnotherUser);
    return takeOverOwnerlessLock();
}

// A copy killed between creating the lock file and writing itself into it leaves a file that
// names no owner, which QLockFile never takes for stale. A live copy holds its file locked from
// the moment it creates it and names itself at once: only a file that still names no one a
// moment later, and that nobody holds, is taken over.
InstanceGuard::Outcome InstanceGuard::takeOverOwnerlessLock()
{
    if (namesAnOwner())
        return Outcome::HeldByAnotherCopy;
    QThread::msleep(100);
    if (namesAnOwner() || !m_lock.removeStaleLockFile() || !m_lock.tryLock(0))
        return Outcome::HeldByAnotherCopy;
    return Outcome::Acquired;
}

bool InstanceGuard::namesAnOwner() const
{
    return m_lock.getLockInfo(nullptr, nullptr, nullptr);
}

InstanceGuard::Outcome InstanceGuard::cannotLock(const QString& problem)
{
    m_problem = problem;
    return Outcome::CannotLock;
}
