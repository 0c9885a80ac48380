#pragma once

#include <QLockFile>
#include <QString>

// One running copy per set of settings: the lock lives in the settings folder, so copies that
// share the settings share the lock whatever their sessions or runtime folders, and no other
// user can take its name. A lock left by a killed process is detected by its dead owner and taken
// over; a live owner keeps it however old it is.
class InstanceGuard {
public:
    enum class Outcome {
        Acquired,
        HeldByAnotherCopy,
        CannotLock, // the lock cannot be made: whether another copy runs is unknown
    };

    InstanceGuard(const QString& folder, const QString& exeBaseName);

    Outcome tryAcquire();
    QString folder() const { return m_folder; }
    // Why the lock cannot be made, after CannotLock.
    QString problem() const { return m_problem; }

private:
    Outcome takeOverOwnerlessLock();
    bool namesAnOwner() const;
    Outcome cannotLock(const QString& problem);
    // True when the file at path exists and another user owns it; one source file per platform.
    static bool madeByAnotherUser(const QString& path);

    QString m_folder;
    QString m_path;
    QLockFile m_lock;
    QString m_problem;
};
