#pragma once

#include <QLockFile>
#include <QString>

// One running copy per user and executable name. A lock left by a killed process is detected
// by its dead owner and taken over; a live owner keeps it however old it is.
class InstanceGuard {
public:
    explicit InstanceGuard(const QString& exeBaseName);
    InstanceGuard(const QString& folder, const QString& exeBaseName);

    bool tryAcquire();

private:
    bool namesAnOwner() const;

    QString m_path;
    QLockFile m_lock;
};
