#include "platform/InstanceGuard.h"

#include "services/ProgramTexts.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QThread>

#include <windows.h>

#include <aclapi.h>

#include <vector>

// QLockFile keeps its file open while held and tells a dead owner's file by the process it names.
class InstanceGuard::HeldLock : public QLockFile {
public:
    explicit HeldLock(const QString& path)
        : QLockFile(path)
    {
        // Age alone must never make a live instance's lock look stale.
        setStaleLockTime(0);
    }
};

namespace {
// The user this process runs as; empty when it cannot be told.
std::vector<char> processUser()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> user(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size))
        user.clear();
    CloseHandle(token);
    return user;
}

// True when the file at path exists and another user owns it.
bool madeByAnotherUser(const QString& path)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(reinterpret_cast<LPCWSTR>(path.utf16()), SE_FILE_OBJECT,
                              OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                              &descriptor) != ERROR_SUCCESS)
        return false;
    const std::vector<char> user = processUser();
    const bool another =
        !user.empty() &&
        !EqualSid(owner, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid);
    LocalFree(descriptor);
    return another;
}

// A copy killed between creating the lock file and writing itself into it leaves a file that
// names no owner, which QLockFile never takes for stale. A live copy holds its file locked from
// the moment it creates it and names itself at once: only a file that still names no one a
// moment later, and that nobody holds, is taken over.
bool takeOverOwnerlessLock(QLockFile& lock)
{
    const auto namesAnOwner = [&] { return lock.getLockInfo(nullptr, nullptr, nullptr); };
    if (namesAnOwner())
        return false;
    QThread::msleep(100);
    return !namesAnOwner() && lock.removeStaleLockFile() && lock.tryLock(0);
}

// A dead copy's process id can come back as this very process's: Windows hands ids out again,
// and Wine hands out the same ones at once after its server restarts. QLockFile takes such a
// file for a live owner's. A lock this process does not hold is no lock of its own, and a live
// owner keeps its file open without leave to delete it, so the removal fails while one lives.
bool takeOverLockNamingThisProcess(QLockFile& lock)
{
    qint64 owner = 0;
    return lock.getLockInfo(&owner, nullptr, nullptr) &&
           owner == QCoreApplication::applicationPid() && lock.removeStaleLockFile() &&
           lock.tryLock(0);
}
} // namespace

void InstanceGuard::Release::operator()(HeldLock* lock) const
{
    delete lock;
}

InstanceGuard::Outcome InstanceGuard::lockFile()
{
    std::unique_ptr<HeldLock, Release> lock(new HeldLock(m_path));
    if (!lock->tryLock(0)) {
        switch (lock->error()) {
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
        if (!takeOverOwnerlessLock(*lock) && !takeOverLockNamingThisProcess(*lock))
            return Outcome::HeldByAnotherCopy;
    }
    m_held = std::move(lock);
    return Outcome::Acquired;
}
