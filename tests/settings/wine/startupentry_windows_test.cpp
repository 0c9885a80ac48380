// The Windows startup entry against a real registry: cross-built and run in a throwaway Wine
// prefix, so it writes the prefix's own Run key.

#include "services/MessageBoxes.h"
#include "platform/RunKey.h"
#include "settings/StartupEntry.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The Run key is opened directly by stored(), so a check cannot pass just because the code under
// test reads back what it wrote itself.
const wchar_t* const RunSubkey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::wstring Name = L"ZellFreeOmenday";

// Counts failed checks across all tests; main turns it into the exit code.
int failures = 0;

void check(bool ok, const char* what, int line)
{
    if (!ok) {
        ++failures;
        std::printf("FAIL line %d: %s\n", line, what);
    }
}
// Stringizing the condition and passing __LINE__ lets a failure print the exact expression and
// where it is.
#define CHECK(condition) check((condition), #condition, __LINE__)

// Records every box shown and always answers Ok, so a test can require that no error appeared
// (texts empty) or match the exact error text, style and title.
class RecordingMessages : public MessageBoxes {
public:
    MessageAnswer show(const QString& text, MessageStyle style, const QString& title) override
    {
        texts.push_back(text.toStdWString());
        styles.push_back(style);
        titles.push_back(title.toStdWString());
        return MessageAnswer::Ok;
    }
    std::vector<std::wstring> texts;
    std::vector<MessageStyle> styles;
    std::vector<std::wstring> titles;
};

struct StoredValue {
    // Stays ERROR_FILE_NOT_FOUND until a registry call overwrites it, and the missing-value check
    // relies on that status.
    LONG status = ERROR_FILE_NOT_FOUND;
    DWORD type = 0;
    DWORD bytes = 0;
    std::wstring data;
};

// Read straight from the registry, apart from the code under test.
StoredValue stored(const std::wstring& name)
{
    StoredValue value;
    HKEY key = nullptr;
    value.status = RegOpenKeyExW(HKEY_CURRENT_USER, RunSubkey, 0, KEY_READ, &key);
    if (value.status != ERROR_SUCCESS)
        return value;
    std::vector<wchar_t> buffer(4096);
    // In and out: it goes in as the buffer's capacity in bytes (4096 * 2 = 8192) and comes back as
    // the size actually stored.
    value.bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    value.status = RegQueryValueExW(key, name.c_str(), nullptr, &value.type,
                                    reinterpret_cast<BYTE*>(buffer.data()), &value.bytes);
    RegCloseKey(key);
    if (value.status == ERROR_SUCCESS)
        value.data.assign(buffer.data(), value.bytes / sizeof(wchar_t));
    return value;
}

QString text(const std::wstring& value)
{
    return QString::fromStdWString(value);
}

void commandQuotesThePath()
{
    CHECK(RunKey::command(L"C:\\Tools\\Daily", Name) ==
          L"\"C:\\Tools\\Daily\\ZellFreeOmenday.exe\" /STARTUP");
    CHECK(RunKey::command(L"C:\\Program Files\\Zell Omenday", Name) ==
          L"\"C:\\Program Files\\Zell Omenday\\ZellFreeOmenday.exe\" /STARTUP");
    // For a folder that already ends in a backslash the separator is still added, giving two
    // backslashes before the file name.
    CHECK(RunKey::command(L"D:\\", Name) == L"\"D:\\\\ZellFreeOmenday.exe\" /STARTUP");
}

void entryRoundTripsAnyPath()
{
    // Blanks and characters outside every ANSI code page.
    const std::wstring folder = L"C:\\Users\\J\u00fcrgen\\\u65e5\u672c \u041f\u0440\u043e\u0433";
    const std::wstring expected = L"\"" + folder + L"\\ZellFreeOmenday.exe\" /STARTUP";
    RecordingMessages messages;
    StartupEntry entry(messages);

    // The prefix starts without a value of this name, so the first check proves the read reports
    // absence.
    CHECK(!entry.IsRunAtStartup(text(Name)));
    entry.SetRunAtStartup(text(Name), text(folder), true);
    CHECK(messages.texts.empty());
    CHECK(entry.IsRunAtStartup(text(Name)));

    const StoredValue value = stored(Name);
    CHECK(value.status == ERROR_SUCCESS);
    CHECK(value.type == REG_SZ);
    // The size includes the terminator: a command of n characters takes (n + 1) * 2 bytes.
    CHECK(value.bytes == (expected.size() + 1) * sizeof(wchar_t));
    CHECK(value.data == expected + L'\0');

    entry.SetRunAtStartup(text(Name), text(folder), false);
    CHECK(!entry.IsRunAtStartup(text(Name)));
    // Turning the entry off deletes the value instead of leaving an empty one.
    CHECK(stored(Name).status == ERROR_FILE_NOT_FOUND);
    CHECK(messages.texts.empty());
}

void writingAgainPointsAtTheNewFolder()
{
    RecordingMessages messages;
    StartupEntry entry(messages);
    entry.SetRunAtStartup(text(Name), text(L"C:\\Old"), true);
    // A second write replaces the value in place; it does not add a second entry.
    entry.SetRunAtStartup(text(Name), text(L"C:\\New"), true);
    CHECK(stored(Name).data == std::wstring(L"\"C:\\New\\ZellFreeOmenday.exe\" /STARTUP") + L'\0');
    // Removed again so later tests start without the value.
    entry.SetRunAtStartup(text(Name), text(L"C:\\New"), false);
    CHECK(messages.texts.empty());
}

void otherNamesAreNeitherSeenNorRemoved()
{
    RecordingMessages messages;
    StartupEntry entry(messages);
    // A value under another name in the same Run key, which calls for Name must not touch.
    entry.SetRunAtStartup(text(L"OldName"), text(L"C:\\Tools"), true);

    CHECK(!entry.IsRunAtStartup(text(Name)));
    // Turning off a value that is absent shows no message and leaves the other name's value in
    // place.
    entry.SetRunAtStartup(text(Name), text(L"C:\\Tools"), false);
    CHECK(entry.IsRunAtStartup(text(L"OldName")));
    CHECK(messages.texts.empty());

    entry.SetRunAtStartup(text(L"OldName"), text(L"C:\\Tools"), false);
    CHECK(!entry.IsRunAtStartup(text(L"OldName")));
}

void failedWriteIsTold()
{
    // Value names are limited to 16383 characters; a longer one makes the write fail.
    const std::wstring tooLong(20000, L'x');
    RecordingMessages messages;
    StartupEntry entry(messages);
    // The name is 20000 characters, over the 16383 limit, so the registry write fails with
    // ERROR_INVALID_PARAMETER.
    entry.SetRunAtStartup(text(tooLong), text(L"C:\\Tools"), true);

    CHECK(messages.texts.size() == 1);
    // The empty() guard turns a missing message into a failed check instead of indexing an empty
    // vector.
    CHECK(!messages.texts.empty() &&
          messages.texts[0] ==
              L"Error " + std::to_wstring(ERROR_INVALID_PARAMETER) + L" setting key\r\n");
    CHECK(!messages.styles.empty() && messages.styles[0] == MessageStyle::Ok);
    CHECK(!messages.titles.empty() && messages.titles[0].empty());
}

} // namespace

// The tests share the prefix's Run key and run in this order; each one that writes Name removes it
// again before the next one starts.
int main()
{
    commandQuotesThePath();
    entryRoundTripsAnyPath();
    writingAgainPointsAtTheNewFolder();
    otherNamesAreNeitherSeenNorRemoved();
    failedWriteIsTold();
    std::printf("%s: %d failure(s)\n", failures == 0 ? "PASS" : "FAIL", failures);
    // Exits 0 only when every check passed.
    return failures == 0 ? 0 : 1;
}
