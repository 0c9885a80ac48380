#include "InstanceGuard.h"

#include <QDir>
#include <QStandardPaths>
#include <QThread>

namespace {
QString runtimeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}
} // namespace

InstanceGuard::InstanceGuard(const QString& exeBaseName)
    : InstanceGuard(runtimeFolder(), exeBaseName)
{}

InstanceGuard::InstanceGuard(const QString& folder, const QString& exeBaseName)
    : m_path((folder.isEmpty() ? runtimeFolder() : folder) + QLatin1Char('/') + exeBaseName +
             QStringLiteral(".lock"))
    , m_lock(m_path)
{
    // Age alone must never make a live instance's lock look stale.
    m_lock.setStaleLockTime(0);
}

bool InstanceGuard::tryAcquire()
{
    if (m_lock.tryLock(0))
        return true;
    // A copy killed between creating the lock file and writing itself into it leaves a file that
    // names no owner, which QLockFile never takes for stale. A live copy holds its file locked
    // from the moment it creates it and names itself at once: only a file that still names no
    // one a moment later, and that nobody holds, is taken over.
    if (m_lock.error() != QLockFile::LockFailedError || namesAnOwner())
        return false;
    QThread::msleep(100);
    if (namesAnOwner() || !m_lock.removeStaleLockFile())
        return false;
    return m_lock.tryLock(0);
}

bool InstanceGuard::namesAnOwner() const
{
    return m_lock.getLockInfo(nullptr, nullptr, nullptr);
}
