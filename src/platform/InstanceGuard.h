#pragma once

#include <QString>

#include <memory>

// One running copy per set of settings: the lock lives in the settings folder, so copies that
// share the settings share the lock whatever their sessions or runtime folders, and no other
// user can take its name. A lock left by a killed process never keeps the next copy out; a live
// owner keeps it however old it is.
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
    // The lock while this copy holds it; one source file per platform, which alone can free it.
    class HeldLock;
    struct Release {
        void operator()(HeldLock* lock) const;
    };

    Outcome lockFile();
    Outcome cannotLock(const QString& problem);

    QString m_folder;
    QString m_exeBaseName;
    QString m_path;
    QString m_problem;
    std::unique_ptr<HeldLock, Release> m_held;
};
