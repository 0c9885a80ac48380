/*
 * Compares a file's owner with the user in this process's token, and reports another user only
 * when both can be read.
 */
#include "app/InstanceGuard.h"

#include <windows.h>

#include <aclapi.h>

#include <vector>

namespace {
// The user this process runs as; empty when it cannot be told.
std::vector<char> processUser()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    // This first call only asks how many bytes the user record needs, so its failure is expected.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> user(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size))
        user.clear();
    CloseHandle(token);
    return user;
}
} // namespace

bool InstanceGuard::madeByAnotherUser(const QString& path)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(reinterpret_cast<LPCWSTR>(path.utf16()), SE_FILE_OBJECT,
                              OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                              &descriptor) != ERROR_SUCCESS)
        return false;
    const std::vector<char> user = processUser();
    // If the process user cannot be read, the file counts as its own, and the answer is false.
    const bool another =
        !user.empty() &&
        !EqualSid(owner, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid);
    // The owner SID points into the descriptor, so the descriptor is freed only after the
    // comparison.
    LocalFree(descriptor);
    return another;
}
