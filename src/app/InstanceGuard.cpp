#include "InstanceGuard.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString runtimeFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}
} // namespace

InstanceGuard::InstanceGuard(const QString& exeBaseName)
    : InstanceGuard(runtimeFolder(), exeBaseName) {}

InstanceGuard::InstanceGuard(const QString& folder, const QString& exeBaseName)
    : m_path(folder + QLatin1Char('/') + exeBaseName + QStringLiteral(".lock"))
    , m_lock(m_path) {
    // Age alone must never make a live instance's lock look stale.
    m_lock.setStaleLockTime(0);
}

bool InstanceGuard::tryAcquire() {
    return m_lock.tryLock(0);
}
