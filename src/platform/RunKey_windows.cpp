#include "platform/RunKey.h"

#include <windows.h>

namespace RunKey {
namespace {

const wchar_t* const RunSubkey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Opens the Run key for writing, creating it when missing; the status of the call.
LONG openForWriting(HKEY& key)
{
    return RegCreateKeyExW(HKEY_CURRENT_USER, RunSubkey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_WRITE, nullptr, &key, nullptr);
}

} // namespace

std::wstring command(const std::wstring& folder, const std::wstring& name)
{
    // A drive root keeps its own backslash, so it reads "D:\\name.exe"; Windows takes that path.
    return L"\"" + folder + L"\\" + name + L".exe\" /STARTUP";
}

Outcome write(const std::wstring& name, const std::wstring& data)
{
    HKEY key = nullptr;
    if (const LONG status = openForWriting(key); status != ERROR_SUCCESS)
        return {Step::Opening, status};
    // The length counts bytes, the terminating NUL included.
    const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
    const LONG status = RegSetValueExW(key, name.c_str(), 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(data.c_str()), bytes);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return {Step::Setting, status};
    return {};
}

Outcome remove(const std::wstring& name)
{
    HKEY key = nullptr;
    if (const LONG status = openForWriting(key); status != ERROR_SUCCESS)
        return {Step::Opening, status};
    RegDeleteValueW(key, name.c_str());
    RegCloseKey(key);
    return {};
}

bool exists(const std::wstring& name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, RunSubkey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    const bool found =
        RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return found;
}

} // namespace RunKey
