/*
 * Builds the lock's path and makes its folder before the per-platform lockFile runs, and keeps the
 * reason whenever the lock cannot be made.
 */
#include "platform/InstanceGuard.h"

#include "services/ProgramTexts.h"

#include <QDir>

// For example, folder "/cfg" and name "app" give "/cfg/app.lock".
InstanceGuard::InstanceGuard(const QString& folder, const QString& exeBaseName)
    : m_folder(folder)
    , m_exeBaseName(exeBaseName)
    , m_path(folder + QLatin1Char('/') + exeBaseName + QStringLiteral(".lock"))
{}

InstanceGuard::Outcome InstanceGuard::tryAcquire()
{
    if (!QDir().mkpath(m_folder))
        return cannotLock(ProgramTexts::LockFolderNotMade);
    return lockFile();
}

InstanceGuard::Outcome InstanceGuard::cannotLock(const QString& problem)
{
    m_problem = problem;
    return Outcome::CannotLock;
}
